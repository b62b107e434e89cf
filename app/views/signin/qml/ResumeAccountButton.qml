import QtQuick
import Tarnwick.Ui

// Back to the account this device is still bound to, without a password.
Column {
    id: root

    property string name
    property bool actionable: true

    signal activated()

    width: parent ? parent.width : 320
    spacing: 6

    TonalFilledButton {
        objectName: "resumeButton"
        width: root.width
        text: Texts.gatewayResumeAccount(root.name)
        enabled: root.actionable
        onClicked: root.activated()
    }
    AppText {
        width: root.width
        horizontalAlignment: Text.AlignHCenter
        role: AppTextStyle.Footnote
        color: Theme.colors.onSurfaceVariant
        wrapMode: Text.Wrap
        text: Texts.gatewayResumeHint
    }
}
