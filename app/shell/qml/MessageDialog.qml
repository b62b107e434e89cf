import QtQuick
import Tarnwick.Ui

// A question of the run (confirm or cancel) or an alert (confirm only), as a floating dialog.
CommonDialog {
    id: message
    required property int questionId
    required property string text
    required property bool hasCancel
    required property string confirmText
    required property string cancelText
    Accessible.description: message.text
    AppText {
        width: parent.width
        role: AppTextStyle.Subheadline
        color: Theme.colors.onSurfaceVariant
        wrapMode: Text.Wrap
        text: message.text
    }
    actions: [
        AlertAction {
            visible: message.hasCancel
            text: message.cancelText
            onClicked: message.close(false)
        },
        AlertAction {
            text: message.confirmText
            onClicked: message.close(true)
        }
    ]
}
