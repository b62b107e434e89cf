import QtQuick
import Tarnwick.Ui

// The name-and-URL form; with allowBatch a batch mode takes one URL per line and drops the
// taken ones. Closes with [{ label, url }] (labels empty in batch mode).
FormPage {
    id: root

    property string formTitle
    property string label
    property string url
    // name => problem text, or empty/null for none.
    property var labelValidator: null
    // Only http and https URLs (rule providers).
    property bool remoteProviders: false
    property bool allowBatch: false
    property var takenUrls: []
    property Item urlField: null
    readonly property alias form: form

    function submit() {
        const entries = form.submit()
        if (entries.length > 0)
            BaseNavigator.pop(root, entries)
    }

    title: form.pageTitle
    saveText: Texts.submit
    errorText: form.errorText
    actions: form.toggleText.length > 0 ? [toggleAction] : []
    IconButtonData {
        id: toggleAction
        glyph: form.batchMode ? "formSingle" : "formBatch"
        tooltip: form.toggleText
        onPressed: form.toggleBatch()
    }
    onSave: submit()

    NamedUrlFormModel {
        id: form
        title: root.formTitle
        label: root.label
        url: root.url
        allowBatch: root.allowBatch
        takenUrls: root.takenUrls
        remoteProviders: root.remoteProviders
        labelValidator: root.labelValidator
    }

    ListSection {
        visible: !form.batchMode
        FormRow {
            objectName: "nameRow"
            title: Texts.name
            error: form.errorField === "label"
            value: Component {
                FormRowTextField {
                    objectName: "nameField"
                    text: form.label // qmllint disable compiler
                    hint: Texts.optional
                    inputFormatters: FormInputs.limit(64)
                    textInputAction: Qt.EnterKeyNext
                    onChanged: t => form.label = t
                    onFieldSubmitted: if (root.urlField) root.urlField.forceActiveFocus() // qmllint disable compiler
                }
            }
        }
        FormRow {
            objectName: "urlRow"
            title: Texts.url
            error: form.errorField === "url"
            value: Component {
                FormRowTextField {
                    id: urlInput
                    objectName: "urlField"
                    text: form.url // qmllint disable compiler
                    hint: Texts.required
                    keyboardType: Qt.ImhUrlCharactersOnly
                    inputFormatters: FormInputs.limit(2048)
                    textInputAction: Qt.EnterKeyDone
                    autocorrect: false
                    Component.onCompleted: {
                        root.urlField = urlInput // qmllint disable compiler
                        forceActiveFocus()
                    }
                    onChanged: t => form.url = t
                    onFieldSubmitted: root.submit() // qmllint disable compiler
                }
            }
        }
    }
    BatchSection {
        objectName: "urlBatch"
        visible: form.batchMode
        hint: Texts.batchUrlInputTip
        text: form.batchText
        parsed: form.parsed === undefined ? null : form.parsed
        onChanged: t => { if (form.batchMode) form.batchText = t }
    }
}
