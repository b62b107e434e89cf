import QtQuick
import QtQuick.Shapes
import Tarnwick.Ui
import Tarnwick.Views.Connect

// The round connect button inside its aurora ring: lit while connected, busy while connecting
// or disconnecting. Without a handler it is disabled; it shows only its glyph.
Item {
    id: root

    // A ConnectPanelModel.State.
    property int connectState: ConnectPanelModel.Disconnected
    property bool handlerEnabled: false
    property bool autofocus: false
    signal activated()

    property bool pressed: false
    readonly property bool focused: root.activeFocus
    readonly property bool connected: connectState === ConnectPanelModel.Connected
    readonly property bool busy: connectState === ConnectPanelModel.Connecting
                                 || connectState === ConnectPanelModel.Disconnecting
    readonly property bool reduced: MediaScope.disableAnimations
    readonly property real buttonSize: 136

    implicitWidth: ring.implicitWidth
    implicitHeight: ring.implicitHeight
    focus: autofocus
    enabled: handlerEnabled
    activeFocusOnTab: handlerEnabled

    Accessible.role: Accessible.Button
    Accessible.name: connected ? Texts.homeDisconnect : Texts.homeConnect
    Accessible.onPressAction: if (ModalGate.reaches(root)) root.activate()

    function setPressed(value: bool) {
        if (root.pressed !== value)
            root.pressed = value
    }
    function activate() {
        if (!root.handlerEnabled)
            return
        setPressed(true)
        releaseTimer.restart()
        root.activated()
    }

    Timer {
        id: releaseTimer
        interval: 140
        onTriggered: root.setPressed(false)
    }

    Keys.onSpacePressed: root.activate()
    Keys.onReturnPressed: root.activate()
    Keys.onEnterPressed: root.activate()

    Item {
        id: scaled
        anchors.fill: parent
        scale: root.pressed ? 0.95 : (root.focused ? 1.06 : 1)
        Behavior on scale {
            NumberAnimation {
                duration: root.reduced ? 0 : 140
                easing.type: Easing.BezierSpline
                easing.bezierCurve: [0, 0, 0.58, 1, 1, 1]
            }
        }

        AuroraRing {
            id: ring
            objectName: "connectRing"
            anchors.centerIn: parent
            lit: root.connected
            busy: root.busy
            showGlow: true
            trackColor: Qt.rgba(Theme.colors.outlineVariant.r, Theme.colors.outlineVariant.g,
                               Theme.colors.outlineVariant.b, 0.6)

            Item {
                id: face
                objectName: "connectFace"
                width: root.buttonSize
                height: root.buttonSize
                SurfaceScope.raised: true

                RoundedShape {
                    anchors.fill: parent
                    radius: 1000
                    color: Theme.colors.surfaceColor(face.SurfaceScope.level)
                }
                Shape {
                    id: lit
                    objectName: "connectFill"
                    anchors.fill: parent
                    opacity: root.connected ? 1 : 0
                    Behavior on opacity {
                        NumberAnimation {
                            duration: root.reduced ? 0 : 420
                            easing.type: Easing.BezierSpline
                            easing.bezierCurve: [0.215, 0.61, 0.355, 1, 1, 1]
                        }
                    }
                    ShapePath {
                        strokeColor: "transparent"
                        fillGradient: LinearGradient {
                            x1: 0
                            y1: 0
                            x2: lit.width
                            y2: lit.height
                            GradientStop { position: 0; color: "#5EE0B9" }
                            GradientStop { position: 0.5; color: "#12876C" }
                            GradientStop { position: 1; color: "#D9B25F" }
                        }
                        PathAngleArc {
                            centerX: lit.width / 2
                            centerY: lit.height / 2
                            radiusX: lit.width / 2
                            radiusY: lit.height / 2
                            startAngle: 0
                            sweepAngle: 360
                        }
                    }
                }
                GlyphIcon {
                    objectName: "connectGlyph"
                    anchors.centerIn: parent
                    name: "connectPower"
                    size: 38
                    color: root.connected ? "#FFFFFF"
                                          : (root.busy || root.handlerEnabled
                                             ? Theme.colors.primary : Theme.colors.onSurfaceVariant)
                    opacity: root.busy ? 0.5 : 1
                    Behavior on color {
                        ColorAnimation {
                            duration: root.reduced ? 0 : 420
                            easing.type: Easing.BezierSpline
                            easing.bezierCurve: [0.215, 0.61, 0.355, 1, 1, 1]
                        }
                    }
                    Behavior on opacity {
                        NumberAnimation { duration: root.reduced ? 0 : 200 }
                    }
                }
            }
        }
        // The keyboard focus mark, just outside the ring.
        Rectangle {
            objectName: "connectFocusBorder"
            anchors.centerIn: ring
            width: ring.width + 6
            height: ring.height + 6
            radius: width / 2
            color: "transparent"
            border.width: 3
            border.color: Theme.colors.primary
            visible: root.focused
        }
    }

    MouseArea {
        anchors.fill: parent
        enabled: root.handlerEnabled
        cursorShape: root.handlerEnabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        onPressed: root.setPressed(true)
        onReleased: root.setPressed(false)
        onCanceled: root.setPressed(false)
        onClicked: root.activate()
    }
}
