import QtQuick
import Tarnwick.Ui

// An order paid in a store: what to do, the order number to give the staff, the waiting line.
SurfacePanel {
    id: root

    property string tradeNo

    Column {
        width: parent.width
        spacing: 8
        AppText {
            width: parent.width
            role: AppTextStyle.Title3
            emphasized: true
            wrapMode: Text.Wrap
            text: Texts.shopPayInStore
        }
        AppText {
            width: parent.width
            wrapMode: Text.Wrap
            text: Texts.shopPayInStoreDesc
        }
        Item { width: 1; height: 4 }
        AppText {
            width: parent.width
            role: AppTextStyle.Footnote
            color: Theme.colors.onSurfaceVariant
            text: Texts.shopOrderNo
        }
        TextEdit {
            objectName: "storeTradeNo"
            width: parent.width
            // Set, so that it starts at the reading side under mirroring.
            horizontalAlignment: TextEdit.AlignLeft
            readOnly: true
            selectByMouse: true
            textFormat: TextEdit.PlainText
            font.pixelSize: 22
            font.bold: true
            color: Theme.colors.onSurface
            text: root.tradeNo
        }
        Row {
            anchors.left: parent.left
            spacing: 8
            CommonCircleLoading { size: 20 }
            AppText {
                anchors.verticalCenter: parent.verticalCenter
                role: AppTextStyle.Footnote
                color: Theme.colors.onSurfaceVariant
                text: Texts.shopWaitingStore
            }
        }
    }
}
