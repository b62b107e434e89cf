import QtQuick
import Tarnwick.Ui

// One bar button built from an IconButtonData: its glyph (or the given icon), tinted with the
// primary colour while selected where the theme gives glass, a ring while loading (a press then
// does nothing), disabled without a handler. The glyph takes the colour on primary only over that
// tint: a flat or grouped pill stays the surface's colour, and a white glyph would vanish on it.
TonalIconButton {
    id: button

    property IconButtonData barAction: null
    // Replaces the glyph (the search glyph that blurs with the motion).
    property Component iconItem: null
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
        Loader {
            anchors.centerIn: parent
            active: !button.loading && button.iconItem !== null
            sourceComponent: button.iconItem
        }
        GlyphIcon {
            anchors.centerIn: parent
            visible: !button.loading && button.iconItem === null
            name: button.glyph
            size: ScaffoldRules.barIconSize
            color: button.selected && button.tinted ? Theme.colors.onPrimary : Theme.colors.onSurface
            opacity: button.enabled ? 1 : 0.38
            fill: 1
        }
    }
}
