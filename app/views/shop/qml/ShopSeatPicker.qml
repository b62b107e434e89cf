import QtQuick
import Tarnwick.Ui
import Tarnwick.Views

// "Devices": a row per kind the plan sells with "−", the count and "+", then the discount hint.
SurfacePanel {
    id: root

    required property ShopPageModel shop

    Column {
        width: parent.width
        spacing: 12
        AppText { role: AppTextStyle.Headline; text: Texts.shopDevices }
        ListView {
            width: parent.width
            height: contentHeight
            interactive: false
            spacing: 12
            model: root.shop.seats
            delegate: Item {
                required property string kind
                required property string name
                required property string hint
                required property int count
                required property bool canRemove
                width: ListView.view.width
                height: Math.max(labels.height, plus.height)
                Column {
                    id: labels
                    width: parent.width - controls.width - 12
                    AppText { text: name }
                    AppText {
                        width: parent.width
                        role: AppTextStyle.Footnote
                        color: Theme.colors.onSurfaceVariant
                        wrapMode: Text.Wrap
                        text: hint
                    }
                }
                Row {
                    id: controls
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    TonalButton {
                        objectName: "minus_" + kind
                        size: TonalButtonSize.Compact
                        text: "−"
                        enabled: canRemove
                        Accessible.name: "− " + name
                        onClicked: root.shop.changeSeats(kind, -1)
                    }
                    AppText {
                        objectName: "count_" + kind
                        width: 44
                        anchors.verticalCenter: parent.verticalCenter
                        horizontalAlignment: Text.AlignHCenter
                        text: count
                    }
                    TonalButton {
                        id: plus
                        objectName: "plus_" + kind
                        size: TonalButtonSize.Compact
                        text: "+"
                        Accessible.name: "+ " + name
                        onClicked: root.shop.changeSeats(kind, 1)
                    }
                }
            }
        }
        AppText {
            objectName: "discountHint"
            width: parent.width
            visible: text !== ""
            color: Theme.colors.primary
            wrapMode: Text.Wrap
            text: root.shop.discountHint
        }
    }
}
