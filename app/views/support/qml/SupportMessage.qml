import QtQuick
import Tarnwick.Ui

// A centred text with one button under it (the empty list's new inquiry, a failure's retry).
Item {
    id: root

    property string text
    property string buttonText
    // A filled button; else a text-like tonal one.
    property bool filled: false

    signal clicked()

    Column {
        anchors.centerIn: parent
        // The text takes the page's width; the button keeps its own under it.
        width: Math.max(0, root.width - 48)
        spacing: 12
        AppText {
            objectName: "supportMessageText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            role: AppTextStyle.Callout
            color: Theme.colors.onSurfaceVariant
            wrapMode: Text.WordWrap
            textFormat: Text.PlainText
            text: root.text
        }
        TonalFilledButton {
            objectName: "supportMessageFilled"
            visible: root.filled
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.buttonText
            onClicked: root.clicked()
        }
        TonalButton {
            objectName: "supportMessageButton"
            visible: !root.filled
            anchors.horizontalCenter: parent.horizontalCenter
            size: TonalButtonSize.Compact
            text: root.buttonText
            onClicked: root.clicked()
        }
    }
}
