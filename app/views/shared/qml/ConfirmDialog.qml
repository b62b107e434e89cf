import QtQuick
import Tarnwick.Ui

// A question with cancel and a confirm that may be destructive; closes with true only on the
// confirm, false on cancel, nothing when dismissed.
CommonDialog {
    id: dialog

    property string message
    property string confirmText: Texts.confirm

    AppText {
        objectName: "confirmDialogText"
        width: Math.min(implicitWidth, 320)
        role: AppTextStyle.Subheadline
        color: Theme.colors.onSurfaceVariant
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: dialog.message
    }
    actions: [
        AlertAction {
            objectName: "confirmDialogCancel"
            text: Texts.cancel
            onClicked: dialog.close(false)
        },
        AlertAction {
            objectName: "confirmDialogConfirm"
            text: dialog.confirmText
            destructive: dialog.destructive
            primary: !dialog.destructive
            onClicked: dialog.close(true)
        }
    ]
}
