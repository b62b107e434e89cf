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
            objectName: "entryBatchToggle"
            glyph: dialog.form.batchMode ? "formSingle" : "formBatch" // qmllint disable compiler
            tooltip: dialog.form.toggleTip // qmllint disable compiler
            onPressed: dialog.form.toggleBatch() // qmllint disable compiler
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
                        objectName: "entryField"
                        text: dialog.form.text // qmllint disable compiler
                        hint: Texts.required
                        inputFormatters: dialog.form.maxLength > 0 ? FormInputs.limit(dialog.form.maxLength) : [] // qmllint disable compiler
                        textInputAction: Qt.EnterKeyDone
                        Component.onCompleted: forceActiveFocus()
                        onChanged: t => dialog.form.text = t
                        onFieldSubmitted: dialog.form.submit() // qmllint disable compiler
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
