import QtQuick
import Tarnwick.Ui

// AuroraRing: the brand ring around a child: lit when `lit`, a spinning arc while `busy`. Lit and
// busy blend from their current values (a full change takes 420 ms); the turn takes 1400 ms and
// stops where it is when `busy` ends. The glow spreads beyond the ring's box, unclipped.
Item {
    id: ring

    property bool lit: false
    property bool busy: false
    property real gap: 6
    property alias trackColor: painter.trackColor
    property alias showGlow: painter.showGlow
    property alias litValue: painter.litValue
    property alias busyValue: painter.busyValue
    property alias turnValue: painter.turnValue
    readonly property real strokeWidth: painter.strokeWidth
    default property alias content: inner.data

    readonly property real inset: strokeWidth + gap
    readonly property bool reduced: MediaScope.disableAnimations

    implicitWidth: inner.childrenRect.width + 2 * inset
    implicitHeight: inner.childrenRect.height + 2 * inset

    // The first values show at once: the targets change while the ring is being made (its user's
    // values arrive after its own defaults), and easing then would fade a lit ring in from dark.
    property bool made: false
    Component.onCompleted: {
        litValue = lit ? 1 : 0
        busyValue = busy ? 1 : 0
        made = true
    }

    // Targets, eased from wherever the value is.
    property real litTarget: ring.lit ? 1 : 0
    property real busyTarget: ring.busy ? 1 : 0
    onLitTargetChanged: if (made) litAnim.restartTo(litTarget)
    onBusyTargetChanged: if (made) busyAnim.restartTo(busyTarget)

    NumberAnimation {
        id: litAnim
        target: ring
        property: "litValue"
        easing.type: Easing.Bezier
        easing.bezierCurve: [0.215, 0.61, 0.355, 1, 1, 1]
        function restartTo(value: real) {
            stop()
            to = value
            duration = ring.MotionScope.ms(420 * Math.abs(value - ring.litValue))
            start()
        }
    }
    NumberAnimation {
        id: busyAnim
        target: ring
        property: "busyValue"
        easing.type: Easing.Bezier
        easing.bezierCurve: [0.215, 0.61, 0.355, 1, 1, 1]
        function restartTo(value: real) {
            stop()
            to = value
            duration = ring.MotionScope.ms(420 * Math.abs(value - ring.busyValue))
            start()
        }
    }
    NumberAnimation on turnValue {
        from: 0
        to: 1
        duration: 1400
        loops: Animation.Infinite
        running: ring.busy && !ring.reduced
    }

    AuroraRingPainter {
        id: painter
        anchors.fill: parent
        anchors.margins: -margin
        margin: glowReach
    }

    Item {
        id: inner
        anchors.fill: parent
        anchors.margins: ring.inset
    }
}
