import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Support

// The new-inquiry form in its sheet: subject, message and the diagnostics switch; Send opens the
// ticket, opens its thread from the list and closes the sheet; a failure stays in the banner with
// the input kept.
FormPage {
    id: form
    objectName: "newInquiryForm"

    readonly property alias model: vm
    // The list it was opened from, where the sent inquiry's thread opens.
    property SupportListModel list: null

    title: Texts.supportNew
    saveText: Texts.supportSend
    errorText: vm.errorText
    saving: vm.sendOperation.running
    onSave: vm.send()

    NewInquiryModel {
        id: vm
        list: form.list
        onCloseRequested: BaseNavigator.pop(form)
    }

    ListSection {
        width: parent ? parent.width : 0
        FormRow {
            objectName: "supportSubjectRow"
            title: Texts.supportSubject
            value: Component {
                FormRowTextField {
                    objectName: "supportSubjectField"
                    text: vm.subject // qmllint disable compiler
                    hint: Texts.supportSubjectHint
                    textInputAction: Qt.EnterKeyNext
                    onChanged: t => vm.subject = t
                }
            }
        }
    }
    ListSectionGap {}
    ListSection {
        width: parent ? parent.width : 0
        Item {
            id: holder
            width: parent ? parent.width : 0
            implicitHeight: message.implicitHeight + 24

            ListRow {
                anchors.fill: parent
                title: ""
                // Only a larger target for the pointer: a screen reader goes to the field.
                Accessible.ignored: true
                onTapped: message.forceActiveFocus()
            }
            SupportTextArea {
                id: message
                objectName: "supportMessageField"
                x: 16
                y: 12
                width: holder.width - 32
                label: Texts.supportMessage
                hint: Texts.supportMessageHint
                minLines: 5
                text: vm.message
                onTextChanged: vm.message = text
            }
        }
    }
    ListSectionGap {}
    ListSection {
        width: parent ? parent.width : 0
        ListRow {
            objectName: "supportAttachRow"
            action: ListAction.Toggle
            title: Texts.supportAttach
            subtitle: Texts.supportAttachDesc
            checked: vm.attach
            toggleEnabled: !vm.sendOperation.running
            onToggled: value => vm.attach = value
        }
    }
}
