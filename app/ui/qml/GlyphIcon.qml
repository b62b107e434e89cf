import QtQuick
import Tarnwick.Ui

// A glyph of the catalog as an icon: a square of `size`, in `color` at `opacity`, filled by
// `fill`; mirrored in right-to-left layouts when the glyph allows it.
Item {
    id: root

    property string name
    property real size: 24
    property color color: Theme.colors.onSurface
    property real fill: 0
    // For the computed glyphs ("playPause", "sidebar").
    property real value: 0
    property real turn: 0
    readonly property bool flipped: canvas.flipped

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    GlyphCanvas {
        id: canvas
        anchors.centerIn: parent
        width: root.size
        height: root.size
        name: root.name
        value: root.value
        turn: root.turn
        fill: root.fill
        color: root.color
        rightToLeft: root.LayoutMirroring.enabled
    }
}
