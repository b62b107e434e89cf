import QtQuick
import Tarnwick.Ui

// The list editor's entry dialog over its form: one value, or while adding many in batch mode.
// Confirm (or Enter in single mode) closes with true once the form accepted; the editor reads
// the values from the form.
CommonDialog {
    id: dialog

    required property ListEntryForm form

    title: form.title
    titleTrailing: form.batchOffered ? toggle : null
    actions: [
        AlertAction {
            objectName: "entryConfirm"
            text: Texts.confirm
            enabled: dialog.form.canSubmit
            onClicked: dialog.form.submit()
        }
    ]

    Connections {
        target: dialog.form
        function onAccepted() { dialog.close(true) }
    }

    Component {
        id: toggle
        FormIconButton {
            // Made by the dialog's Loader, which 6.4 cannot hand a bound component: the form
            // comes through an id the compiler does not resolve, once.
            readonly property ListEntryForm entry: dialog.form // qmllint disable compiler
            objectName: "entryBatchToggle"
            glyph: entry.batchMode ? "formSingle" : "formBatch"
            tooltip: entry.toggleTip
            onPressed: entry.toggleBatch()
        }
    }

    Column {
        width: 288
        spacing: 6
        ListSection {
            width: parent.width
            visible: !dialog.form.batchMode
            footer: dialog.form.errorText
            FormRow {
                objectName: "entryRow"
                title: Texts.value
                error: dialog.form.errorText.length > 0
                value: Component {
                    FormRowTextField {
                        // As the toggle: the row's Loader makes the field.
                        readonly property ListEntryForm entry: dialog.form // qmllint disable compiler
                        objectName: "entryField"
                        text: entry.text
                        hint: Texts.required
                        inputFormatters: entry.maxLength > 0 ? FormInputs.limit(entry.maxLength) : []
                        textInputAction: Qt.EnterKeyDone
                        Component.onCompleted: forceActiveFocus()
                        onChanged: t => entry.text = t
                        onFieldSubmitted: entry.submit()
                    }
                }
            }
        }
        BatchSection {
            objectName: "entryBatch"
            width: parent.width
            visible: dialog.form.batchMode
            hint: dialog.form.batchHelper
            text: dialog.form.batchText
            onChanged: t => dialog.form.batchText = t
        }
        ListFooter {
            width: parent.width
            visible: dialog.form.batchMode
            text: dialog.form.batchError.length > 0 ? dialog.form.batchError
                                                    : dialog.form.batchHelper
        }
    }
}
