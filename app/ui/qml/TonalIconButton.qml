import QtQuick
import Tarnwick.Ui

// An icon button in the tonal look of the theme around it: a pill on the raised surface, a goo
// pill inside a goo surface, or glass; no overlay. The mouse swells the elastic press around it
// (or moves its group's hover mark); focus from the keyboard rings it in the primary colour.
ButtonBase {
    id: control

    property string glyph
    property bool selected: false
    // Whether its own pane is tinted with the primary colour (selected, under glass), so a glyph
    // drawn over it takes the colour on primary.
    readonly property bool tinted: look.glass === TonalButtonStyle.TintedGlass

    padding: 0
    hoverEnabled: true
    implicitWidth: look.side
    implicitHeight: look.side
    Accessible.selectable: true
    Accessible.selected: control.selected

    TonalButtonStyle {
        id: look
        item: control
        kind: TonalButtonStyle.Icon
        disabled: !control.enabled
        selected: control.selected
        colors: control.Theme.colors
        raisedFill: control.Theme.colors.surfaceColor(control.SurfaceScope.raisedLevel)
    }

    background: Item {
        GooPane {
            anchors.fill: parent
            visible: look.gooPane
        }
        TonalBackground {
            anchors.fill: parent
            look: look
        }
        ElasticHover {
            anchors.fill: parent
            visible: !look.hoverSlot
        }
        TonalHoverSlot {
            anchors.fill: parent
            visible: look.hoverSlot
            enabled: control.enabled
        }
    }

    contentItem: Item {
        GlyphIcon {
            anchors.centerIn: parent
            name: control.glyph
            size: look.iconSize
            color: look.foreground
            fill: 1
        }
    }

    FocusRing {
        // The ring's item reaches 4 beyond the shape it outlines.
        anchors.fill: parent
        anchors.margins: -4
        radius: 1000
        standsOff: look.standsOff
        color: Theme.colors.primary
        visible: control.visualFocus
    }
}
