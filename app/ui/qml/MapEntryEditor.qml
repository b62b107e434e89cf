import QtQuick
import Tarnwick.Ui

// The form that adds one map entry, adds many from pasted lines (batch add), or edits one entry;
// it closes with the confirmed entries ([{ key, value }]) and never changes a map itself.
FormPage {
    id: root

    // The map's title: the empty-batch message and the batch field's label.
    property string formTitle
    // { key, value } to edit, or null to add.
    property var entry: null
    property var takenKeys: []
    property int keyLimit: 512
    property int valueLimit: 2048
    property bool ignoreKeyCase: false
    property Item valueField: null
    readonly property alias form: form

    function confirm() {
        const entries = form.submit()
        if (entries.length > 0)
            BaseNavigator.pop(root, entries)
    }

    title: form.pageTitle
    saveText: Texts.confirm
    errorText: form.errorText
    actions: form.toggleText.length > 0 ? [toggleAction] : []
    IconButtonData {
        id: toggleAction
        glyph: form.batchMode ? "formSingle" : "formBatch"
        tooltip: form.toggleText
        onPressed: form.toggleBatch()
    }
    onSave: confirm()

    MapEntryFormModel {
        id: form
        title: root.formTitle
        editing: root.entry !== null && root.entry !== undefined
        // From the entry itself, not from `editing`: the form announces all three together.
        entryKey: root.entry !== null && root.entry !== undefined ? String(root.entry.key) : "" // qmllint disable compiler
        entryValue: root.entry !== null && root.entry !== undefined ? String(root.entry.value) : "" // qmllint disable compiler
        takenKeys: root.takenKeys
        keyLimit: root.keyLimit
        valueLimit: root.valueLimit
        ignoreKeyCase: root.ignoreKeyCase
    }

    ListSection {
        visible: !form.batchMode
        FormRow {
            objectName: "mapKeyRow"
            title: Texts.key
            error: form.errorField === "key"
            value: Component {
                FormRowTextField {
                    objectName: "mapKeyField"
                    text: form.keyText // qmllint disable compiler
                    hint: Texts.required
                    focus: true
                    autocorrect: false
                    inputFormatters: form.keyFormatters // qmllint disable compiler
                    textInputAction: Qt.EnterKeyNext
                    Component.onCompleted: forceActiveFocus()
                    onChanged: t => form.keyText = t
                    onFieldSubmitted: if (root.valueField) root.valueField.forceActiveFocus() // qmllint disable compiler
                }
            }
        }
        FormRow {
            objectName: "mapValueRow"
            title: Texts.value
            error: form.errorField === "value"
            value: Component {
                FormRowTextField {
                    id: valueInput
                    objectName: "mapValueField"
                    text: form.valueText // qmllint disable compiler
                    hint: Texts.required
                    inputFormatters: form.valueFormatters // qmllint disable compiler
                    textInputAction: Qt.EnterKeyDone
                    Component.onCompleted: root.valueField = valueInput // qmllint disable compiler
                    onChanged: t => form.valueText = t
                    onFieldSubmitted: root.confirm() // qmllint disable compiler
                }
            }
        }
    }
    BatchSection {
        objectName: "mapBatch"
        visible: form.batchMode
        hint: Texts.batchMapInputTip
        text: form.batchText
        parsed: form.parsed === undefined ? null : form.parsed
        onChanged: t => { if (form.batchMode) form.batchText = t }
    }
}
