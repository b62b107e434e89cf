import QtQuick
import Tarnwick.Ui

// The dialog port's question and alert: a title, a plain-text message, and either one confirm
// button or cancel and confirm. Closes with true (confirm), false (cancel) or nothing (dismissed).
CommonDialog {
    id: dialog
    objectName: "portQuestion"

    property string message
    property bool question: true
    property string confirmText: Texts.confirm

    AppText {
        objectName: "portQuestionText"
        width: Math.min(implicitWidth, 320)
        role: AppTextStyle.Subheadline
        color: Theme.colors.onSurfaceVariant
        // A word wider than the dialog (an address, a path) breaks anywhere: a wrap held at word
        // boundaries would run it past the width it is held to, and the width would loop.
        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
        textFormat: Text.PlainText
        text: dialog.message
    }
    actions: dialog.question ? [cancelAction, confirmAction] : [confirmAction]

    // Held as properties, not children: a child would stand in the body, where an alert would
    // still show the cancel it does not offer.
    readonly property AlertAction cancelAction: AlertAction {
        objectName: "portQuestionCancel"
        text: Texts.cancel
        onClicked: dialog.close(false)
    }
    readonly property AlertAction confirmAction: AlertAction {
        objectName: "portQuestionConfirm"
        text: dialog.confirmText
        onClicked: dialog.close(true)
    }
}
