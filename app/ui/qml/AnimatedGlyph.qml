import QtQuick
import Tarnwick.Ui

// A glyph that fills itself and swells once when it turns active, and empties when it turns
// inactive. One created active starts filled, without motion.
Item {
    id: root

    property string name
    property bool active: false
    property real size: 24
    property color color: Theme.colors.onSurface
    property real fillProgress: 0
    property real pop: 0
    readonly property real fill: fillCurve.progress(fillProgress)
    readonly property real swell: popAnimation.running ? 1 + 0.1 * Math.sin(Math.PI * pop) : 1

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    // The first value comes from the declaration, before completion: no motion for it.
    property bool completed: false

    Component.onCompleted: {
        fillProgress = active ? 1 : 0;
        completed = true;
    }
    onActiveChanged: {
        if (!completed)
            return;
        fillAnimation.stop();
        fillAnimation.to = active ? 1 : 0;
        fillAnimation.duration = Math.round(350 * Math.abs(fillAnimation.to - fillProgress));
        fillAnimation.start();
        if (active && !popAnimation.running) popAnimation.restart();
    }

    EasingSampler {
        id: fillCurve
        curve: EasingSampler.EaseInOutCubic
    }
    NumberAnimation {
        id: fillAnimation
        target: root
        property: "fillProgress"
    }
    NumberAnimation {
        id: popAnimation
        target: root
        property: "pop"
        from: 0
        to: 1
        duration: 350
    }

    GlyphIcon {
        anchors.centerIn: parent
        name: root.name
        size: root.size
        color: root.color
        fill: root.fill
        scale: root.swell
    }
}
