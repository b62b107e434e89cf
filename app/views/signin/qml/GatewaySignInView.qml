import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Shared
import Tarnwick.Views.Signin

// The sign-in screen: one card with the method tabs and the chosen method's form, the reason the
// last session ended and the account this device can resume. It never navigates: a sign-in turns
// the session signed in and the gate follows.
Item {
    id: view

    readonly property bool wide: signIn.wideLayout(width, height)
    readonly property alias model: signIn

    GatewaySignInModel {
        id: signIn
    }

    CommonScaffold {
        id: scaffold
        anchors.fill: parent
        isLoading: signIn.signInOperation.running

        Flickable {
            id: flick
            anchors.fill: parent
            anchors.bottomMargin: view.BottomInsetScope.inset
            contentWidth: width
            contentHeight: Math.max(height, card.height + 48)
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            SurfacePanel {
                id: card
                objectName: "loginCard"
                padding: 24
                width: Math.min(flick.width - 32, view.wide ? 760 : 420)
                height: body.height + 2 * padding
                x: (flick.width - width) / 2
                y: Math.max(24, (flick.contentHeight - height) / 2)

                FocusScope {
                    id: body
                    width: card.width - 2 * card.padding
                    height: view.wide ? Math.max(head.height, form.height)
                                      : head.height + 20 + form.height

                    Column {
                        id: head
                        width: view.wide ? (body.width - 32) / 2 : body.width
                        x: view.wide && view.LayoutMirroring.enabled ? body.width - width : 0
                        spacing: 16

                        LoginBrandHeader {}
                        NoticeBanner {
                            objectName: "reasonBanner"
                            visible: signIn.message !== ""
                            width: head.width
                            message: signIn.message
                            tone: "danger"
                        }
                        ResumeAccountButton {
                            visible: signIn.resumableName !== ""
                            name: signIn.resumableName
                            actionable: !signIn.signInOperation.running
                            onActivated: signIn.resume()
                        }
                        // The tabs stay usable while an action runs; switching does not cancel it.
                        // A label too long for an equal share widens its own tab.
                        SegmentedControl {
                            objectName: "methodTabs"
                            width: head.width
                            fitLabels: true
                            options: signIn.tabs
                            value: signIn.method
                            onActivated: v => signIn.selectMethod(v)
                        }
                    }
                    Loader {
                        id: form
                        objectName: "methodForm"
                        width: view.wide ? head.width : body.width
                        x: !view.wide ? 0 : view.LayoutMirroring.enabled ? 0 : body.width - width
                        y: view.wide ? 0 : head.height + 20
                        height: item ? (item as Item).implicitHeight : 0
                        sourceComponent: signIn.method === "qr" ? qrForm
                                       : signIn.method === "code" ? codeForm
                                       : signIn.method === "signup" ? signUpForm : accountForm
                    }
                }
            }
        }
    }

    Component {
        id: accountForm
        AccountLoginForm { signIn: view.model } // qmllint disable compiler
    }
    Component {
        id: codeForm
        ActivationCodeForm { signIn: view.model } // qmllint disable compiler
    }
    Component {
        id: signUpForm
        SignUpForm { signIn: view.model } // qmllint disable compiler
    }
    Component {
        id: qrForm
        TvQrLoginPanel {}
    }
    DeviceSlotPickerHost {
        prompt: signIn.picker
    }
}
