import QtQuick
import QtQuick.Layouts
import Tarnwick.Ui
import Tarnwick.Views.Signin

// A new account by e-mail (with a mailed code) or by phone number; its fields and countdown live
// as long as the tab shows.
Column {
    id: root

    property GatewaySignInModel signIn

    width: parent ? parent.width : 320

    SignUpFormModel {
        id: form
        signIn: root.signIn
        enabled: root.signIn !== null && !root.signIn.signInOperation.running
    }

    ListSection {
        FormRow {
            title: form.usePhone ? Texts.signupPhone : Texts.signupEmail
            value: Component {
                FormRowTextField {
                    objectName: "signupIdentifierField"
                    hint: form.usePhone ? Texts.signupPhoneHint : Texts.signupEmailHint // qmllint disable compiler
                    hintLines: 2
                    initialValue: form.identifier // qmllint disable compiler
                    keyboardType: form.usePhone ? Qt.ImhDialableCharactersOnly // qmllint disable compiler
                                                : Qt.ImhEmailCharactersOnly
                    textInputAction: Qt.EnterKeyNext
                    onChanged: t => form.identifier = t
                }
            }
        }
        FormRow {
            visible: !form.usePhone
            title: Texts.signupCode
            value: Component {
                Item {
                    id: codeValue
                    Layout.fillWidth: true
                    FormRowTextField {
                        objectName: "signupCodeField"
                        // Beside the send button, so the row does not reach it: named here.
                        label: Texts.signupCode
                        width: parent.width - send.width - 8
                        x: LayoutMirroring.enabled ? send.width + 8 : 0
                        height: parent.height
                        hint: Texts.signupCodeHint
                        hintLines: 2
                        initialValue: form.code // qmllint disable compiler
                        keyboardType: Qt.ImhDigitsOnly
                        textInputAction: Qt.EnterKeyNext
                        onChanged: t => form.code = t
                    }
                    // Beside the field's hint a long label takes two lines rather than the
                    // field's whole room.
                    LoginTextButton {
                        id: send
                        objectName: "sendCodeButton"
                        maxWidth: codeValue.width * 0.4
                        anchors.verticalCenter: parent.verticalCenter
                        x: LayoutMirroring.enabled ? 0 : parent.width - width
                        enabled: form.canSend // qmllint disable compiler
                        text: form.countdown < 1 ? Texts.signupSendCode // qmllint disable compiler
                                                 : Texts.signupResendIn(form.countdown)
                        onClicked: form.send() // qmllint disable compiler
                    }
                }
            }
        }
        FormRow {
            title: Texts.password
            value: Component {
                FormRowSecretTextField {
                    objectName: "signupPasswordField"
                    // Named as its row: the hint alone does not say what the field is for.
                    Accessible.name: Texts.password
                    hint: Texts.signupPasswordHint
                    field.hintLines: 2
                    text: form.password // qmllint disable compiler
                    textInputAction: Qt.EnterKeyNext
                    inputFormatters: FormInputs.limit(512)
                    onChanged: t => form.password = t
                }
            }
        }
        FormRow {
            title: Texts.signupInvite
            value: Component {
                FormRowTextField {
                    objectName: "signupInviteField"
                    hint: Texts.signupInviteHint
                    initialValue: form.invite // qmllint disable compiler
                    textInputAction: Qt.EnterKeyDone
                    onChanged: t => form.invite = t
                    onFieldSubmitted: form.submit() // qmllint disable compiler
                }
            }
        }
    }
    AppText {
        visible: form.usePhone
        width: root.width
        topPadding: 8
        role: AppTextStyle.Footnote
        color: Theme.colors.onSurfaceVariant
        wrapMode: Text.Wrap
        text: Texts.signupPhoneNote
    }
    LoginSubmitButton {
        objectName: "signupButton"
        label: Texts.signupSubmit
        actionable: form.enabled
        onActivated: form.submit()
    }
    Item {
        width: root.width
        height: mode.implicitHeight + 12
        LoginTextButton {
            id: mode
            objectName: "signupModeButton"
            y: 12
            anchors.horizontalCenter: parent.horizontalCenter
            enabled: form.enabled
            text: form.usePhone ? Texts.signupUseEmail : Texts.signupUsePhone
            onClicked: form.toggleMode()
        }
    }
}
