import QtQuick
import Tarnwick.Ui

// A glyph of the catalog as an icon: a square of `size`, in `color`, filled by `fill`; mirrored
// in right-to-left layouts when the glyph allows it. What the icon leaves unset comes from the
// nearest IconTheme above it (size 24, fill 0, the on-surface colour without one); the theme's
// opacity scales the colour's alpha.
Item {
    id: root

    property string name
    property real size: IconTheme.size
    property color color: IconTheme.hasColor ? IconTheme.color : Theme.colors.onSurface
    property real fill: IconTheme.fill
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
        color: Qt.rgba(root.color.r, root.color.g, root.color.b, root.color.a * root.IconTheme.opacity)
        rightToLeft: root.LayoutMirroring.enabled
    }
}
