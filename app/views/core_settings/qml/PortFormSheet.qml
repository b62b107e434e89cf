import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.CoreSettings
import Tarnwick.Views.Shared

// The five inbound ports in a form sheet, checked together at every keystroke; the banner shows
// the earliest field's problem. Save stores them in one write; Reset asks, then stores the
// defaults.
FormPage {
    id: page
    objectName: "portForm"

    property ViewRequest request: null

    implicitHeight: 520
    title: Texts.port
    errorText: form.banner
    onSave: form.save()

    PortForm {
        id: form
        onClosed: BaseNavigator.pop(page)
    }

    ListSection {
        width: parent ? parent.width : 0
        Repeater {
            model: form.labels.length
            FormRow {
                id: row
                required property int index
                objectName: "portRow" + index
                title: form.labels[index] // qmllint disable compiler
                error: form.problems[index] !== "" // qmllint disable compiler
                value: Component {
                    FormRowTextField {
                        // Made by the row's Loader: the form comes through ids the compiler does
                        // not resolve.
                        readonly property PortForm entry: form // qmllint disable compiler
                        readonly property int field: row.index // qmllint disable compiler
                        objectName: "portField" + field
                        initialValue: entry.texts[field]
                        hint: Texts.required
                        keyboardType: Qt.ImhDigitsOnly
                        textInputAction: field < 4 ? Qt.EnterKeyNext : Qt.EnterKeyDone
                        inputFormatters: FormInputs.digitsOnly(5)
                        onChanged: t => entry.setText(field, t)
                        onFieldSubmitted: entry.save()
                    }
                }
            }
        }
    }
    ListSection {
        width: parent ? parent.width : 0
        FormRow {
            objectName: "portReset"
            title: Texts.reset
            tappable: true
            onTap: form.reset()
        }
    }
}
