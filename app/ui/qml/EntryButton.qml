import QtQuick
import Tarnwick.Ui

// The circular add (plus) or remove (minus) button in front of a form row's title.
FormIconButton {
    id: root

    property bool add: true

    glyph: add ? "formAdd" : "formRemove"
    iconSize: 24
    color: add ? Theme.colors.primary : Theme.colors.error
    tooltip: add ? Texts.add : Texts.remove
}
