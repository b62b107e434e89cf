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
            footer: dialog.form.keyError.length > 0 ? dialog.form.keyError : dialog.form.valueError
            FormRow {
                objectName: "mapKeyRow"
                title: Texts.key
                error: dialog.form.keyError.length > 0
                value: Component {
                    FormRowTextField {
                        objectName: "mapKeyField"
                        text: dialog.form.key // qmllint disable compiler
                        hint: Texts.required
                        inputFormatters: dialog.form.keyMaxLength > 0 ? FormInputs.limit(dialog.form.keyMaxLength) : [] // qmllint disable compiler
                        textInputAction: Qt.EnterKeyNext
                        Component.onCompleted: forceActiveFocus()
                        onChanged: t => dialog.form.key = t
                    }
                }
            }
            FormRow {
                objectName: "mapValueRow"
                title: Texts.value
                error: dialog.form.valueError.length > 0
                value: Component {
                    FormRowTextField {
                        objectName: "mapValueField"
                        text: dialog.form.value // qmllint disable compiler
                        hint: Texts.required
                        inputFormatters: dialog.form.valueMaxLength > 0 ? FormInputs.limit(dialog.form.valueMaxLength) : [] // qmllint disable compiler
                        textInputAction: Qt.EnterKeyDone
                        onChanged: t => dialog.form.value = t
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
