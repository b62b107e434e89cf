import QtQuick
import Tarnwick.Ui

// A round primary badge with the check mark, for a chosen tile.
Item {
    id: root

    property real size: 24

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    RoundedShape {
        anchors.fill: parent
        radius: root.size / 2
        color: Theme.colors.primary
    }
    GlyphIcon {
        anchors.centerIn: parent
        name: "check"
        fill: 1
        size: root.size - 6
        color: Theme.colors.onPrimary
    }
}
