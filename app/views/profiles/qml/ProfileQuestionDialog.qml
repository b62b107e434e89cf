import QtQuick
import Tarnwick.Ui

// A question of the profile views: cancel, and a confirm that may be destructive. Closes with
// true only on the confirm.
CommonDialog {
    id: dialog

    property string message
    property string confirmText: Texts.confirm

    AppText {
        objectName: "profileQuestionText"
        width: Math.min(implicitWidth, 288)
        role: AppTextStyle.Subheadline
        color: Theme.colors.onSurfaceVariant
        wrapMode: Text.Wrap
        text: dialog.message
    }
    actions: [
        AlertAction {
            objectName: "profileQuestionCancel"
            text: Texts.cancel
            onClicked: dialog.close(false)
        },
        AlertAction {
            objectName: "profileQuestionConfirm"
            text: dialog.confirmText
            destructive: dialog.destructive
            primary: !dialog.destructive
            onClicked: dialog.close(true)
        }
    ]
}
