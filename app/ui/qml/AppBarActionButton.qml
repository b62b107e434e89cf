import QtQuick
import Tarnwick.Ui

// One bar button built from an IconButtonData: its glyph, tinted with the primary colour while
// selected where the theme gives glass, a ring while loading (a press then does nothing),
// disabled without a handler. The glyph takes the colour on primary only over that
// tint: a flat or grouped pill stays the surface's colour, and a white glyph would vanish on it.
TonalIconButton {
    id: button

    property IconButtonData barAction: null
    // The glyph's own fade (the search glyph that fades with the search's motion).
    property real glyphOpacity: 1
    readonly property bool loading: barAction !== null && barAction.isLoading

    glyph: barAction ? barAction.glyph : ""
    text: barAction ? barAction.tooltip : ""
    selected: barAction !== null && barAction.selected
    enabled: barAction !== null && barAction.actionable
    Accessible.name: text
    onClicked: if (barAction && !loading) barAction.trigger()

    contentItem: Item {
        CommonCircleLoading {
            anchors.centerIn: parent
            visible: button.loading
            size: ScaffoldRules.barIconSize
        }
        GlyphIcon {
            anchors.centerIn: parent
            visible: !button.loading
            name: button.glyph
            size: ScaffoldRules.barIconSize
            color: button.selected && button.tinted ? Theme.colors.onPrimary : Theme.colors.onSurface
            opacity: button.enabled ? button.glyphOpacity : 0.38
            fill: 1
        }
    }
}
