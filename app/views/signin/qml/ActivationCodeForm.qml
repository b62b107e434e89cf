import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Signin

// A store's one-time code; any 16 characters fit, the sign-in screen normalises them.
Column {
    id: form

    property GatewaySignInModel signIn
    readonly property bool actionable: form.signIn !== null && !form.signIn.signInOperation.running

    width: parent ? parent.width : 320

    ListSection {
        footer: form.signIn.codeInvalid ? Texts.gatewayInvalidCode : Texts.gatewayActivationDesc
        FormRow {
            title: Texts.gatewayActivationCode
            error: form.signIn.codeInvalid
            value: Component {
                FormRowTextField {
                    objectName: "activationCodeField"
                    hint: Texts.gatewayActivationCodeHint
                    initialValue: form.signIn.activationCode // qmllint disable compiler
                    textInputAction: Qt.EnterKeyDone
                    inputFormatters: FormInputs.limit(16)
                    autocorrect: false
                    onChanged: t => form.signIn.activationCode = t
                    onFieldSubmitted: if (form.actionable) form.signIn.activate() // qmllint disable compiler
                }
            }
        }
    }
    LoginSubmitButton {
        objectName: "activateButton"
        label: Texts.gatewayActivate
        actionable: form.actionable
        onActivated: form.signIn.activate()
    }
}
