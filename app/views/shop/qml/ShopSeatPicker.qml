pragma ComponentBehavior: Bound
import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Shop

// "Devices": a row per kind the plan sells with "−", the count and "+", then the discount hint.
SurfacePanel {
    id: root

    required property ShopPageModel shop

    Column {
        width: parent.width
        spacing: 12
        AppText { width: parent.width; role: AppTextStyle.Headline; text: Texts.shopDevices }
        ListView {
            width: parent.width
            height: contentHeight
            interactive: false
            spacing: 12
            model: root.shop.seats
            delegate: Item {
                id: seat
                required property string kind
                required property string name
                required property string hint
                required property int count
                required property bool canRemove
                width: ListView.view.width
                height: Math.max(labels.height, plus.height)
                Column {
                    id: labels
                    anchors.left: parent.left
                    width: parent.width - controls.width - 12
                    AppText { objectName: "seatName_" + seat.kind; width: parent.width; text: seat.name }
                    AppText {
                        width: parent.width
                        role: AppTextStyle.Footnote
                        color: Theme.colors.onSurfaceVariant
                        wrapMode: Text.Wrap
                        text: seat.hint
                    }
                }
                Row {
                    id: controls
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    TonalButton {
                        objectName: "minus_" + seat.kind
                        size: TonalButtonSize.Compact
                        text: "−"
                        enabled: seat.canRemove
                        Accessible.name: "− " + seat.name
                        onClicked: root.shop.changeSeats(seat.kind, -1)
                    }
                    AppText {
                        objectName: "count_" + seat.kind
                        width: 44
                        anchors.verticalCenter: parent.verticalCenter
                        horizontalAlignment: Text.AlignHCenter
                        text: seat.count
                    }
                    TonalButton {
                        id: plus
                        objectName: "plus_" + seat.kind
                        size: TonalButtonSize.Compact
                        text: "+"
                        Accessible.name: "+ " + seat.name
                        onClicked: root.shop.changeSeats(seat.kind, 1)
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
