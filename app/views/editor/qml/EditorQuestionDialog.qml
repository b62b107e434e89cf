import QtQuick
import Tarnwick.Ui

// A question of the editor page: cancel, and confirm. Closes with
// true only on the confirm.
CommonDialog {
    id: dialog

    property string message
    property string confirmText: Texts.confirm

    AppText {
        objectName: "editorQuestionText"
        width: Math.min(implicitWidth, 288)
        role: AppTextStyle.Subheadline
        color: Theme.colors.onSurfaceVariant
        wrapMode: Text.Wrap
        text: dialog.message
    }
    actions: [
        AlertAction {
            objectName: "editorQuestionCancel"
            text: Texts.cancel
            onClicked: dialog.close(false)
        },
        AlertAction {
            objectName: "editorQuestionConfirm"
            text: dialog.confirmText
            destructive: dialog.destructive
            primary: !dialog.destructive
            onClicked: dialog.close(true)
        }
    ]
}
