pragma ComponentBehavior: Bound
import QtQuick
import Tarnwick.Ui

// The billing periods as choice cards: name and saving badge over days and traffic at the start,
// the price and the price per month at the end.
Column {
    id: root

    required property var model
    signal chosen(string period)

    spacing: 8

    AppText {
        width: root.width
        role: AppTextStyle.Headline
        text: Texts.shopPeriod
    }
    ListView {
        width: root.width
        height: contentHeight
        interactive: false
        spacing: 8
        model: root.model
        delegate: ShopChoiceCard {
            id: card
            required property string period
            required property string name
            required property string price
            required property string perMonth
            required property string save
            required property string daysTraffic
            required property string forOneDevice
            required property bool chosen
            selected: chosen
            objectName: "period_" + period
            width: ListView.view.width
            Accessible.name: name + " " + price + " " + forOneDevice
            onClicked: root.chosen(period)

            Column {
                anchors.left: parent.left
                width: parent.width - endSide.width - 12
                spacing: 2
                Flow {
                    width: parent.width
                    spacing: 8
                    AppText { role: AppTextStyle.Headline; text: card.name }
                    ShopBadge { visible: card.save !== ""; text: card.save }
                }
                AppText {
                    width: parent.width
                    role: AppTextStyle.Footnote
                    color: Theme.colors.onSurfaceVariant
                    text: card.daysTraffic
                }
            }
            Column {
                id: endSide
                anchors.right: parent.right
                AppText {
                    anchors.right: parent.right
                    role: AppTextStyle.Title3
                    text: card.price
                }
                // The shop's figures are those of one device: the amount to pay is the quote's.
                // The renewal's are its own devices', which its title names.
                AppText {
                    objectName: "periodForOneDevice"
                    anchors.right: parent.right
                    visible: card.forOneDevice !== ""
                    role: AppTextStyle.Footnote
                    color: Theme.colors.onSurfaceVariant
                    text: card.forOneDevice
                }
                AppText {
                    anchors.right: parent.right
                    visible: card.perMonth !== ""
                    role: AppTextStyle.Footnote
                    color: Theme.colors.onSurfaceVariant
                    text: card.perMonth
                }
            }
        }
    }
}
