import QtQuick
import Tarnwick.Ui

// The check mark of a chosen entry.
GlyphIcon {
    name: "check"
    fill: 1
    size: 24
    color: Theme.colors.primary
}
