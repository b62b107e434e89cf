import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Gate

// The application's home: a loading page until the stored session is read, then the signed-in
// content or the sign-in screen, following the session; a sign-out closes every page and dialog
// above it.
Item {
    id: gate

    GatewayGateModel {
        id: session
        onSignedOut: {
            var navigator = BaseNavigator.navigatorOf(gate)
            if (navigator) navigator.popToFirst()
        }
    }

    // A device-login link's approval asks here for a device to replace. It is built once the
    // session is ready: no approval can ask before, and the start's loading page goes without.
    Loader {
        objectName: "gatePickerHost"
        active: session.state !== GatewayGateModel.Loading
        source: "qrc:/qt/qml/Tarnwick/Views/Signin/DeviceSlotPickerHost.qml"
        onLoaded: item.prompt = Qt.binding(() => session.picker) // qmllint disable compiler
    }

    // A page that does not own the keyboard stays where it is when one opens elsewhere.
    KeyboardInsetHold {
        anchors.fill: parent
        Loader {
            id: content
            objectName: "gateContent"
            anchors.fill: parent
            sourceComponent: session.state === GatewayGateModel.Loading ? loadingPage
                           : session.state === GatewayGateModel.SignedIn ? signedInPage
                           : signInPage
        }
    }

    Component {
        id: loadingPage
        CommonScaffold {
            objectName: "gateLoading"
            Item {
                anchors.fill: parent
                CommonCircleLoading {
                    anchors.centerIn: parent
                    size: 32
                }
            }
        }
    }
    // The sign-in screen loads by its file, so the start, which shows the loading page, never
    // builds its types.
    Component {
        id: signInPage
        Loader {
            source: "qrc:/qt/qml/Tarnwick/Views/Signin/GatewaySignInView.qml"
        }
    }
    Component {
        id: signedInPage
        Loader {
            source: session.homeSource // qmllint disable compiler
            // Made only while it shows, so a screen reader never finds it hidden in the tree.
            Loader {
                anchors.fill: parent
                active: session.homeSource.toString() === "" // qmllint disable compiler
                sourceComponent: Component {
                    GatewayHomePlaceholder {}
                }
            }
        }
    }
}
