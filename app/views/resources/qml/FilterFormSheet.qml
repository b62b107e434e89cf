import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Resources
import Tarnwick.Views.Shared

// One filter's label and expression in a form sheet, over the FilterForm its request carries.
// Save asks the form; once the core accepted the expression the sheet closes with "saved" and
// the filters page reads the filter from the form.
FormPage {
    id: page
    objectName: "filterForm"

    property ViewRequest request: null
    readonly property FilterForm form: request ? request.subject as FilterForm : null

    implicitHeight: 360
    title: form ? form.title : ""
    errorText: form ? form.errorText : ""
    saving: form !== null && form.submitting
    onSave: {
        if (page.form)
            page.form.submit()
    }

    Connections {
        target: page.form
        function onAccepted() { BaseNavigator.pop(page, "saved") }
    }

    ListSection {
        width: parent ? parent.width : 0
        FormRow {
            objectName: "filterLabel"
            title: Texts.label
            error: page.form !== null && page.form.labelError
            value: Component {
                FormRowTextField {
                    // Made by the row's Loader: the form comes through an id the compiler does
                    // not resolve.
                    readonly property FilterForm entry: page.form // qmllint disable compiler
                    objectName: "filterLabelField"
                    initialValue: entry ? entry.label : ""
                    hint: Texts.required
                    inputFormatters: FormInputs.limit(64)
                    textInputAction: Qt.EnterKeyNext
                    Component.onCompleted: {
                        if (entry && entry.adding)
                            forceActiveFocus()
                    }
                    onChanged: t => entry.label = t
                }
            }
        }
        FormRow {
            objectName: "filterRegex"
            title: Texts.regex
            error: page.form !== null && page.form.regexError
            value: Component {
                FormRowTextField {
                    readonly property FilterForm entry: page.form // qmllint disable compiler
                    objectName: "filterRegexField"
                    initialValue: entry ? entry.regex : ""
                    hint: "(?i)hk|hong\\s*kong"
                    textInputAction: Qt.EnterKeyDone
                    autocorrect: false
                    inputFormatters: FormInputs.limit(1024)
                    onChanged: t => entry.regex = t
                    onFieldSubmitted: entry.submit()
                }
            }
        }
    }
}
