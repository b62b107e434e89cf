import QtQuick
import Tarnwick.Ui

// A square tinted with a colour at 16 %, holding a glyph at 0.6 of its size; its corners step
// with the size.
Item {
    id: root

    property string glyph
    property color color: Theme.colors.primary
    property real size: 48
    readonly property real radius: ComponentMetrics.tileRadius(size)

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    RoundedShape {
        anchors.fill: parent
        radius: root.radius
        color: Theme.colors.withOpacity(root.color, 0.16)
        mirrored: root.LayoutMirroring.enabled
    }
    GlyphIcon {
        anchors.centerIn: parent
        name: root.glyph
        size: root.size * 0.6
        color: root.color
    }
}
