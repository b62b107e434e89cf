import QtQuick
import Tarnwick.Ui

// The close button of one live connection: a 28 x 28 round target with a 16-pixel crossed glyph.
Item {
    id: root

    signal pressed()

    implicitWidth: 28
    implicitHeight: 28
    Accessible.role: Accessible.Button
    Accessible.name: Texts.blockConnection
    Accessible.onPressAction: if (ModalGate.reaches(root)) root.pressed()

    Rectangle {
        anchors.fill: parent
        radius: 14
        color: hover.hovered ? Theme.colors.withOpacity(Theme.colors.onSurface, 0.08) : "transparent"
    }
    GlyphIcon {
        anchors.centerIn: parent
        name: "cross"
        size: 16
        color: Theme.colors.onSurfaceVariant
    }
    HoverHandler {
        id: hover
    }
    // A mouse area takes the press, so the row or card under the button does not open too.
    MouseArea {
        anchors.fill: parent
        onClicked: root.pressed()
    }
}
