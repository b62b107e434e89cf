import QtQuick
import Tarnwick.Ui

// The client's spinner: a faint ring with a comet chasing its tail once a second.
Item {
    id: root

    property real size: 24
    // 0 to 1 once a second, from the animation below.
    property real turn

    implicitWidth: size
    implicitHeight: size
    Accessible.role: Accessible.Animation
    Accessible.name: ""

    NumberAnimation on turn {
        from: 0
        to: 1
        duration: 1000
        loops: Animation.Infinite
        running: root.visible
    }
    CometRingPaint {
        anchors.centerIn: parent
        width: root.size
        height: root.size
        turn: root.turn
        color: Theme.colors.primary
    }
}
