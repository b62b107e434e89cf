import QtQuick
import Tarnwick.Ui

// AuroraBackdrop: the home page's brand glow behind its content; it takes no pointer input.
// `base` is the opaque colour it lies on; the glow then paints it and covers what is beneath.
Item {
    id: backdrop

    default property alias content: body.data
    property color base: "transparent"

    AuroraGlow {
        anchors.fill: parent
        dark: Theme.dark
        base: backdrop.base
    }
    Item {
        id: body
        anchors.fill: parent
    }
}
