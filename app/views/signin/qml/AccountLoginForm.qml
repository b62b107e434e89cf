import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Signin

// Identifier and password; the fields belong to the sign-in screen, which sends nothing while one
// is empty and marks that row.
Column {
    id: form

    property GatewaySignInModel signIn
    readonly property bool actionable: form.signIn !== null && !form.signIn.signInOperation.running

    width: parent ? parent.width : 320

    ListSection {
        FormRow {
            title: Texts.account
            error: form.signIn.identifierError !== ""
            value: Component {
                FormRowTextField {
                    objectName: "identifierField"
                    errorText: form.signIn.identifierError // qmllint disable compiler
                    hint: Texts.gatewayIdentifierHint
                    // Long in some languages beside the label; it wraps rather than being cut.
                    hintLines: 2
                    initialValue: form.signIn.identifier // qmllint disable compiler
                    textInputAction: Qt.EnterKeyNext
                    inputFormatters: FormInputs.limit(128)
                    autocorrect: false
                    onChanged: t => form.signIn.identifier = t
                }
            }
        }
        FormRow {
            title: Texts.password
            error: form.signIn.passwordError !== ""
            value: Component {
                FormRowSecretTextField {
                    objectName: "passwordField"
                    // Named as its row: the hint alone does not say what the field is for.
                    Accessible.name: Texts.password
                    errorText: form.signIn.passwordError // qmllint disable compiler
                    hint: Texts.required
                    text: form.signIn.password // qmllint disable compiler
                    textInputAction: Qt.EnterKeyDone
                    inputFormatters: FormInputs.limit(512)
                    onChanged: t => form.signIn.password = t
                    onFieldSubmitted: if (form.actionable) form.signIn.login() // qmllint disable compiler
                }
            }
        }
    }
    LoginSubmitButton {
        objectName: "loginButton"
        label: Texts.gatewaySignIn
        actionable: form.actionable
        onActivated: form.signIn.login()
    }
}
