pragma ComponentBehavior: Bound
import QtQuick
import Tarnwick.Ui

// The soft shadow under a flat menu card or dialog: layers of the shadow colour spreading out
// from the card's outline.
Item {
    id: shadow

    property rect rect
    property real radius: 24
    property color color: Theme.dark ? "#000000" : "#1F000000"

    x: rect.x
    y: rect.y
    width: rect.width
    height: rect.height

    Repeater {
        model: 4
        delegate: RoundedShape {
            required property int index
            readonly property real grow: 2 + index * 4
            x: -grow / 2
            y: -grow / 2 + 6
            width: shadow.width + grow
            height: shadow.height + grow
            radius: shadow.radius + grow / 2
            color: shadow.color
            opacity: (Theme.dark ? 0.1 : 0.08) * (4 - index) / 4
        }
    }
}
