import QtQuick
import Tarnwick.Ui

// A pill standing in for content that has not arrived; every pill pulses in the same phase.
Item {
    id: root

    property real pillHeight: 14
    readonly property bool animated: !LayoutContext.disableAnimations
    property real phase: FeedbackRules.pulsePhaseNow()

    implicitHeight: pillHeight
    Accessible.ignored: true

    NumberAnimation on phase {
        id: pulse
        running: root.animated
        from: root.phase
        to: root.phase + 1
        duration: 1600
        loops: Animation.Infinite
    }
    RoundedShape {
        anchors.fill: parent
        radius: 1000
        color: Theme.colors.surfaceContainerHighest
        opacity: root.animated ? FeedbackRules.pulse(root.phase) : 1
    }
}
