import QtQuick
import Tarnwick.Ui

// A question of the account page: cancel, and a confirm that may be destructive. Closes with true
// only on the confirm.
CommonDialog {
    id: dialog

    property string message
    property string confirmText: Texts.confirm

    AppText {
        objectName: "accountQuestionText"
        width: Math.min(implicitWidth, 320)
        role: AppTextStyle.Subheadline
        color: Theme.colors.onSurfaceVariant
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: dialog.message
    }
    actions: [
        AlertAction {
            objectName: "accountQuestionCancel"
            text: Texts.cancel
            onClicked: dialog.close(false)
        },
        AlertAction {
            objectName: "accountQuestionConfirm"
            text: dialog.confirmText
            destructive: dialog.destructive
            primary: !dialog.destructive
            onClicked: dialog.close(true)
        }
    ]
}
