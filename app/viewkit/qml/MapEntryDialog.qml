import QtQuick
import Tarnwick.Ui
import Tarnwick.ViewKit

// The map editor's entry dialog over its form: a key and its value, or while adding many lines
// in batch mode. Confirm (or Enter in the value field) closes with true once the form accepted;
// the editor reads the entries from the form.
CommonDialog {
    id: dialog

    required property MapEntryForm form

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
            readonly property MapEntryForm entry: dialog.form // qmllint disable compiler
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
            footer: dialog.form.keyError.length > 0 ? dialog.form.keyError : dialog.form.valueError
            FormRow {
                objectName: "mapKeyRow"
                title: Texts.key
                error: dialog.form.keyError.length > 0
                value: Component {
                    FormRowTextField {
                        // As the toggle: the row's Loader makes the field.
                        readonly property MapEntryForm entry: dialog.form // qmllint disable compiler
                        objectName: "mapKeyField"
                        text: entry.key
                        hint: Texts.required
                        inputFormatters: entry.keyMaxLength > 0 ? FormInputs.limit(entry.keyMaxLength) : []
                        textInputAction: Qt.EnterKeyNext
                        Component.onCompleted: forceActiveFocus()
                        onChanged: t => entry.key = t
                    }
                }
            }
            FormRow {
                objectName: "mapValueRow"
                title: Texts.value
                error: dialog.form.valueError.length > 0
                value: Component {
                    FormRowTextField {
                        readonly property MapEntryForm entry: dialog.form // qmllint disable compiler
                        objectName: "mapValueField"
                        text: entry.value
                        hint: Texts.required
                        inputFormatters: entry.valueMaxLength > 0 ? FormInputs.limit(entry.valueMaxLength) : []
                        textInputAction: Qt.EnterKeyDone
                        onChanged: t => entry.value = t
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
