import QtQuick
import Tarnwick.Ui
import Tarnwick.Gallery

// Glyph icons at three fills, mirroring, the computed glyphs and the animated glyph.
Column {
    id: column

    readonly property var names: ["archive", "terminal", "globe", "document", "code", "list",
        "nodes", "clock", "servers", "eye", "shield", "wifi", "picture", "letter", "alert",
        "search", "check", "cross", "clear", "chevronDown", "chevronRight", "upDown", "sort",
        "handle"]

    spacing: 20

    Repeater {
        model: [0, 0.5, 1]
        delegate: GallerySection {
            id: fillSection
            required property real modelData
            title: "Fill " + modelData
            Flow {
                width: parent.width
                spacing: 10
                Repeater {
                    model: column.names
                    delegate: GlyphIcon {
                        required property string modelData
                        name: modelData
                        fill: fillSection.modelData
                        color: Theme.colors.onSurface
                    }
                }
            }
        }
    }
    GallerySection {
        title: "Sizes 16 / 24 / 48, primary, half alpha"
        Row {
            spacing: 12
            GlyphIcon { name: "globe"; size: 16; color: Theme.colors.primary }
            GlyphIcon { name: "globe"; size: 24; color: Theme.colors.primary }
            GlyphIcon { name: "globe"; size: 48; color: Theme.colors.primary }
            GlyphIcon { name: "nodes"; size: 48; fill: 1; color: Theme.colors.withOpacity(Theme.colors.onSurface, 0.5) }
            GlyphIcon { name: "list"; size: 48; fill: 1; color: Theme.colors.tertiary }
            GlyphIcon { name: "sort"; size: 48; color: Theme.colors.tertiary }
        }
    }
    GallerySection {
        title: "Play / pause and sidebar (0, 0.5, 1)"
        Row {
            spacing: 12
            Repeater {
                model: [0, 0.5, 1]
                delegate: GlyphIcon {
                    required property real modelData
                    name: "playPause"
                    value: modelData
                    size: 40
                    fill: 1
                }
            }
            GlyphIcon { name: "playPause"; value: 1; turn: Math.PI / 2; size: 40; fill: 1 }
            Repeater {
                model: [0, 0.5, 1]
                delegate: GlyphIcon {
                    required property real modelData
                    name: "sidebar"
                    value: modelData
                    size: 40
                }
            }
        }
    }
    GallerySection {
        title: "Animated glyphs (inactive, active)"
        Row {
            spacing: 12
            AnimatedGlyph { name: "globe"; size: 32 }
            AnimatedGlyph { name: "globe"; size: 32; active: true; color: Theme.colors.primary }
            AnimatedGlyph { name: "servers"; size: 32 }
            AnimatedGlyph { name: "servers"; size: 32; active: true; color: Theme.colors.primary }
        }
    }
}
