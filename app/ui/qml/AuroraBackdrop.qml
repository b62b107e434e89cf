import QtQuick
import Tarnwick.Ui

// AuroraBackdrop: the home page's brand glow behind its content; it takes no pointer input.
Item {
    id: backdrop

    default property alias content: body.data

    AuroraGlow {
        anchors.fill: parent
        dark: Theme.dark
    }
    Item {
        id: body
        anchors.fill: parent
    }
}
