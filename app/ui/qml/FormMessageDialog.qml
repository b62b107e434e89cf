import QtQuick
import Tarnwick.Ui

// The alert and question card of the form kit: a title, a message, and either one confirm
// button or cancel and confirm. Closes with true (confirm), false (cancel) or nothing (dismissed).
CommonDialog {
    id: dialog

    property string message
    property bool question: false
    property string confirmText: Texts.confirm

    width: implicitWidth
    height: implicitHeight

    AppText {
        objectName: "formDialogMessage"
        width: parent ? parent.width : implicitWidth
        role: AppTextStyle.Subheadline
        color: Theme.colors.onSurfaceVariant
        wrapMode: Text.Wrap
        text: dialog.message
    }
    actions: dialog.question ? [cancelAction, confirmAction] : [confirmAction]

    AlertAction {
        id: cancelAction
        text: Texts.cancel
        onClicked: dialog.close(false)
    }
    AlertAction {
        id: confirmAction
        text: dialog.confirmText
        onClicked: dialog.close(true)
    }
}
