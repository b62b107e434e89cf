import QtQuick
import Tarnwick.Ui

// The reset action of the colour and text-scale headers.
TonalIconButton {
    glyph: "themeReset"
    Accessible.name: Texts.reset
}
