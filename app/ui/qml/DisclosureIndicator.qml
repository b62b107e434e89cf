import QtQuick
import Tarnwick.Ui

// The stand-alone chevron of rows that lead to another page: 48 × 48 with the glyph centred,
// pointing to the trailing side in both directions.
Item {
    id: root

    property color color: Theme.colors.onSurfaceVariant

    implicitWidth: 48
    implicitHeight: 48
    Accessible.ignored: true

    GlyphIcon {
        id: glyph
        anchors.centerIn: parent
        name: "chevronRight"
        size: 24
        color: root.color
        transform: Scale {
            origin.x: glyph.width / 2
            xScale: root.LayoutMirroring.enabled && !glyph.flipped ? -1 : 1
        }
    }
}
