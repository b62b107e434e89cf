import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Shared

// The name-and-URL form in a form sheet, over the NamedUrlForm its request carries: a name and a
// URL, or, where offered, many URLs one per line. Submit asks the form; once it accepts, the
// sheet closes with "submitted" and the asker reads the entries from the form.
FormPage {
    id: page
    objectName: "namedUrlForm"

    property ViewRequest request: null
    readonly property NamedUrlForm form: request ? request.subject as NamedUrlForm : null

    implicitHeight: 420
    title: form ? form.title : ""
    saveText: Texts.submit
    errorText: form ? form.errorText : ""
    actions: form && form.batchOffered ? [toggleAction] : []
    onSave: {
        if (page.form)
            page.form.submit()
    }

    Connections {
        target: page.form
        function onAccepted() { BaseNavigator.pop(page) }
    }

    IconButtonData {
        id: toggleAction
        objectName: "namedUrlToggle"
        glyph: page.form && page.form.batchMode ? "formSingle" : "formBatch"
        tooltip: page.form ? page.form.toggleText : ""
        onPressed: page.form.toggleBatch()
    }

    ListSection {
        width: parent ? parent.width : 0
        visible: page.form !== null && !page.form.batchMode
        FormRow {
            objectName: "namedUrlName"
            title: Texts.name
            error: page.form !== null && page.form.labelError
            value: Component {
                FormRowTextField {
                    // Made by the row's Loader: the form comes through an id the compiler does
                    // not resolve.
                    readonly property NamedUrlForm entry: page.form // qmllint disable compiler
                    objectName: "namedUrlNameField"
                    initialValue: entry ? entry.label : ""
                    hint: Texts.optional
                    inputFormatters: FormInputs.limit(64)
                    textInputAction: Qt.EnterKeyNext
                    onChanged: t => entry.label = t
                }
            }
        }
        FormRow {
            objectName: "namedUrlUrl"
            title: Texts.url
            error: page.form !== null && page.form.urlError
            value: Component {
                FormRowTextField {
                    readonly property NamedUrlForm entry: page.form // qmllint disable compiler
                    objectName: "namedUrlUrlField"
                    initialValue: entry ? entry.url : ""
                    hint: Texts.required
                    keyboardType: Qt.ImhUrlCharactersOnly
                    textInputAction: Qt.EnterKeyDone
                    autocorrect: false
                    inputFormatters: FormInputs.limit(2048)
                    Component.onCompleted: forceActiveFocus()
                    onChanged: t => entry.url = t
                    onFieldSubmitted: entry.submit()
                }
            }
        }
    }
    BatchSection {
        objectName: "namedUrlBatch"
        width: parent ? parent.width : 0
        visible: page.form !== null && page.form.batchMode
        hint: Texts.batchUrlInputTip
        text: page.form ? page.form.batchText : ""
        onChanged: t => page.form.batchText = t
    }
    ListFooter {
        width: parent ? parent.width : 0
        visible: page.form !== null && page.form.batchMode
        text: page.form ? page.form.batchPreview : ""
    }
}
