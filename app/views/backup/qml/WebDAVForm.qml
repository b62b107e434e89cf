import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Backup
import Tarnwick.Views.Shared

// The WebDAV account: address, account and password; once a save was tried the banner and the
// mark follow the first issue left. An http address is refused with its reason. Editing
// an existing account offers Delete.
FormPage {
    id: root
    objectName: "webDavForm"

    property bool editing: false
    readonly property alias form: form

    title: Texts.webDAVConfiguration
    errorText: form.issueText
    onSave: form.submit()

    WebDAVFormModel {
        id: form
        editing: root.editing
        onCloseRequested: BaseNavigator.pop(root)
    }

    ListSection {
        width: parent ? parent.width : 0
        footer: Texts.addressHelp
        FormRow {
            objectName: "davAddressRow"
            title: Texts.address
            error: form.issueField === DavField.Uri
            value: Component {
                FormRowTextField {
                    objectName: "davAddressField"
                    text: form.uri // qmllint disable compiler
                    hint: Texts.required
                    keyboardType: Qt.ImhUrlCharactersOnly
                    inputFormatters: FormInputs.limit(2048)
                    textInputAction: Qt.EnterKeyNext
                    autocorrect: false
                    onChanged: t => form.uri = t
                }
            }
        }
        FormRow {
            objectName: "davAccountRow"
            title: Texts.account
            error: form.issueField === DavField.User
            value: Component {
                FormRowTextField {
                    objectName: "davAccountField"
                    text: form.user // qmllint disable compiler
                    hint: Texts.required
                    inputFormatters: FormInputs.limit(128)
                    textInputAction: Qt.EnterKeyNext
                    autocorrect: false
                    onChanged: t => form.user = t
                }
            }
        }
        FormRow {
            objectName: "davPasswordRow"
            title: Texts.password
            error: form.issueField === DavField.Password
            value: Component {
                FormRowSecretTextField {
                    objectName: "davPasswordField"
                    text: form.password // qmllint disable compiler
                    hint: Texts.required
                    inputFormatters: FormInputs.limit(512)
                    textInputAction: Qt.EnterKeyDone
                    onChanged: t => form.password = t
                    onFieldSubmitted: root.submit() // qmllint disable compiler
                }
            }
        }
    }
    ListSection {
        width: parent ? parent.width : 0
        visible: form.editing
        ListRow {
            objectName: "davDelete"
            title: Texts.delete_
            error: true
            Accessible.name: Texts.delete_
            onTapped: form.remove()
        }
    }
}
