import QtQuick
import Tarnwick.Ui

// The badge's fill: a rounded square of radius 12; with a dot, a ring of 2.5 around the dot's
// place is cleared to the surface behind (the badge sits on it) and the dot (radius 4, centred
// 4 in from the lower end corner) is filled.
Item {
    id: root

    property color fill
    property color behind
    property color dotColor
    property bool hasDot: false
    property bool mirrored: false

    readonly property real dotRadius: 4
    readonly property real gap: 2.5
    readonly property real dotX: mirrored ? 4 : width - 4
    readonly property real dotY: height - 4

    RoundedShape {
        anchors.fill: parent
        radius: 12
        color: root.fill
        mirrored: root.mirrored
    }
    Rectangle {
        visible: root.hasDot
        x: root.dotX - width / 2
        y: root.dotY - height / 2
        width: 2 * (root.dotRadius + root.gap)
        height: width
        radius: width / 2
        color: root.behind
    }
    Rectangle {
        objectName: "badgeDot"
        visible: root.hasDot
        x: root.dotX - root.dotRadius
        y: root.dotY - root.dotRadius
        width: 2 * root.dotRadius
        height: 2 * root.dotRadius
        radius: root.dotRadius
        color: root.dotColor
    }
}
