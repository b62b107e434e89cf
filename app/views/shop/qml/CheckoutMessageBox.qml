import QtQuick
import Tarnwick.Ui

// A raised panel with a glyph in the primary colour and a text beside it.
SurfacePanel {
    id: root

    property string glyph
    property string text

    Row {
        width: parent.width
        spacing: 12
        GlyphIcon {
            id: icon
            name: root.glyph
            color: Theme.colors.primary
        }
        AppText {
            width: parent.width - icon.width - 12
            anchors.verticalCenter: icon.verticalCenter
            wrapMode: Text.Wrap
            text: root.text
        }
    }
}
