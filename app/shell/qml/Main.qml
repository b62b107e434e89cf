import QtQuick
import Tarnwick.Shell
import Tarnwick.Ui
import Tarnwick.ViewKit

// The root: the home page, the toast overlay, the safe-mode banner and the run's message
// dialogs, cross-faded as one when the theme changes.
Item {
    id: root
    implicitWidth: 960
    implicitHeight: 640
    // Arabic lays the whole window out right to left; every item below inherits it.
    LayoutMirroring.enabled: Texts.rightToLeft
    LayoutMirroring.childrenInherit: true

    // The theme and layout state learn the window's size from here.
    ViewSizeReporter {
        anchors.fill: parent
    }

    GlassSetting {
        id: glassSetting
    }

    ThemeCrossFade {
        id: crossFade
        anchors.fill: parent
        duration: ShellRoot.theme.crossFadeMs
        disableAnimations: MediaScope.disableAnimations

        // Keyboard focus: the key-moved flag that focus rings follow, and remote-control handling
        // (off on the desktop).
        RemoteFocusAdapter {
            anchors.fill: parent

            // One glass scope and one host for the window: every pane below refracts what the home
            // page paints behind it.
            Item {
                id: glassScope
                anchors.fill: parent
                LiquidGlassScope.enabled: glassSetting.enabled
                LiquidGlassScope.quality: glassSetting.quality

                LiquidGlassHost {
                    id: glassHost
                    objectName: "rootGlassHost"
                    anchors.fill: parent
                    glassEnabled: glassSetting.enabled
                    backdrop: backdrop

                    Item {
                        id: backdrop
                        anchors.fill: parent

                        Rectangle {
                            anchors.fill: parent
                            color: Theme.colors.surface
                        }

                        // The home page (the gate and, once signed in, the navigation shell)
                        // comes from the views, as the first page of the root navigator: compact
                        // pages push here, and Escape reaches the home page's back handler.
                        Navigator {
                            id: rootNavigator
                            objectName: "rootNavigator"
                            anchors.fill: parent
                            property bool homeFailed: false
                            visible: ShellRoot.hasHome && !homeFailed
                            initialPage: Component {
                                Loader {
                                    objectName: "rootHome"
                                    active: ShellRoot.hasHome
                                    source: ShellRoot.home
                                    onStatusChanged: rootNavigator.homeFailed = status === Loader.Error // qmllint disable compiler
                                }
                            }
                            Component.onCompleted: ShellRoot.shortcuts.navigator = rootNavigator
                        }
                        Text {
                            anchors.centerIn: parent
                            visible: !rootNavigator.visible
                            text: "The home view is not available in this build."
                            color: Theme.colors.onSurface
                            font.pixelSize: 15
                        }
                    }

                    // Built with the first toast (also one sent before the root): the
                    // overlay's file and the shapes it draws with stay out of the first frame.
                    // Once built it stays.
                    Loader {
                        anchors.fill: parent
                        active: ShellRoot.toasts !== null
                                && (ShellRoot.toasts.count > 0 || status === Loader.Ready)
                        Component.onCompleted: setSource("StatusOverlay.qml", { model: ShellRoot.toasts })
                    }

                    // Safe mode: a corner banner over everything.
                    Item {
                        anchors.top: parent.top
                        anchors.right: parent.right
                        width: 96; height: 96
                        clip: true
                        visible: ShellRoot.safeMode
                        z: 100
                        Rectangle {
                            width: 136; height: 20
                            x: 96 - width / 2 - 14; y: 18
                            rotation: 45
                            color: "#A0B71C1C"
                            Text {
                                anchors.centerIn: parent
                                text: "SAFE MODE"
                                color: "white"
                                font.pixelSize: 10
                                scale: 1.02  // 10.2 px: pixel sizes are whole numbers
                                font.weight: Font.Black
                                style: Text.Raised; styleColor: "#80000000"
                            }
                        }
                    }

                    // The run's message dialogs: a question (confirm or cancel) or an alert (confirm only),
                    // each a floating dialog; several stand one above the other.
                    PopupLayer {
                        id: overlay
                        property Component messageDialog: null
                        anchors.fill: parent
                    }
                    Connections {
                        target: ShellRoot.tipDialog
                        function onRequested(id: int) {
                            // Made at the first question: the dialog's files stay out of the
                            // first frame.
                            if (!overlay.messageDialog)
                                overlay.messageDialog = Qt.createComponent("MessageDialog.qml")
                            ShellRoot.tipDialog.show(id, overlay, overlay.messageDialog)
                        }
                    }
                }
            }
        }
    }

    Shortcut {
        sequences: ["Ctrl+W"]
        autoRepeat: true
        onActivated: ShellRoot.shortcuts.closeWindow()
    }
    Shortcut {
        sequences: ["Ctrl+Q"]
        onActivated: ShellRoot.shortcuts.quit()
    }
    Shortcut {
        sequences: ["Escape"]
        autoRepeat: true
        enabled: overlay.count === 0
        onActivated: ShellRoot.shortcuts.back()
    }

    // The old frame dissolves over the new theme.
    Connections {
        target: ShellRoot.theme
        function onChangeRequested() {
            crossFade.crossFade(function () { ShellRoot.theme.commit() })
        }
    }
}
