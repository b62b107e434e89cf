import QtQuick
import Tarnwick.Ui

// A bar floating over scrolling content with a scrim behind it: solid down to `solidFraction`
// of the header, fading out `extension` pixels below it. The scrim never takes presses.
Item {
    id: header

    property color color: Theme.colors.surface
    property real solidFraction: 0
    property real extension: 0
    default property alias content: holder.data

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    FloatingHeaderScrim {
        objectName: "floatingHeaderScrim"
        width: header.width
        height: header.height + header.extension
        color: header.color
        solidFraction: header.solidFraction
        extension: header.extension
    }
    Item {
        id: holder
        anchors.fill: parent
    }
}
