import QtQuick
import Tarnwick.Ui

// A centred message of the notice pages (empty, failed) with an optional retry.
Item {
    id: root

    property string text
    property bool retryable: false

    signal retry()

    Column {
        anchors.centerIn: parent
        width: Math.min(implicitWidth, root.width - 48)
        spacing: 12
        AppText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            role: AppTextStyle.Callout
            color: Theme.colors.onSurfaceVariant
            wrapMode: Text.Wrap
            text: root.text
        }
        TonalButton {
            visible: root.retryable
            anchors.horizontalCenter: parent.horizontalCenter
            size: TonalButtonSize.Compact
            text: Texts.retry
            onClicked: root.retry()
        }
    }
}
