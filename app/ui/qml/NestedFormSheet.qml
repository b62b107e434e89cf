import QtQuick
import Tarnwick.Ui

// The sheet of one record's editor, with its own pages: it compares the working copy with the
// value it had when the sheet opened and guards every way of closing: unsaved changes ask
// "Save the changes?" (confirm runs the editor's bound save), dismissing it with sub-pages open
// asks whether to exit. Editors register their save with FormSheets.bindSave.
NestedPagedSheet {
    id: sheet

    // () => the working copy (read in a binding, so it follows every change).
    property var read: null
    // The editor, the sheet's first page.
    property alias editor: sheet.initialPage
    // The editor's save routine (FormSheets.bindSave); null until one is bound.
    property var formSheetSave: null
    // The profile being edited, published to the pages inside the sheet; -1 for none.
    property int profileId: -1
    readonly property alias guard: guard

    objectName: "nestedFormSheet"
    onPop: () => guard.back()
    onDismiss: pagesOpen => guard.dismiss(pagesOpen)
    Component.onDestruction: guard.alive = false

    Binding {
        target: sheet
        property: "ProfileIdProvider.profileId"
        value: sheet.profileId
        when: sheet.profileId >= 0
    }

    NestedFormGuard {
        id: guard
        current: sheet.read ? sheet.read.call(sheet) : null
        onAskExit: FormDialogs.showMessage(sheet, Texts.tip, Texts.confirmExitWindow,
                                           answer => guard.answerExit(answer === true))
        onAskSave: FormDialogs.showSaveChanges(sheet, answer => guard.answerSave(
            answer === true ? NestedFormGuard.Confirm
                            : answer === false ? NestedFormGuard.Cancel
                                               : NestedFormGuard.Dismissed))
        onSaveRequested: {
            if (typeof sheet.formSheetSave === "function")
                sheet.formSheetSave.call(sheet)
        }
        onCloseRequested: BaseNavigator.pop(sheet)
    }
}
