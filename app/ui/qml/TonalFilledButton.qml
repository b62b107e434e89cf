import QtQuick
import Tarnwick.Ui

// A filled (label, optionally with a glyph) button in the tonal look of the theme around it:
// a pill 14 wide in padding, the platform's filled colours unless backed, or glass.
ButtonBase {
    id: control

    property string glyph

    hoverEnabled: true
    leftPadding: look.horizontalPadding
    rightPadding: look.horizontalPadding
    topPadding: 0
    bottomPadding: 0
    implicitWidth: Math.max(look.side, leftPadding + rightPadding + row.implicitWidth)
    implicitHeight: look.side
    TonalButtonStyle {
        id: look
        item: control
        kind: TonalButtonStyle.Filled
        disabled: !control.enabled
        colors: control.Theme.colors
        raisedFill: control.Theme.colors.surfaceColor(control.SurfaceScope.raisedLevel)
    }

    background: Item {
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

    // Declared here, not inside contentItem: a named object inside a deferred property would be
    // built at once anyway.
    Item {
        id: label
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 8
            GlyphIcon {
                anchors.verticalCenter: parent.verticalCenter
                visible: control.glyph.length > 0
                name: control.glyph
                size: 18
                color: look.foreground
                fill: 1
            }
            AppText {
                anchors.verticalCenter: parent.verticalCenter
                role: AppTextStyle.Subheadline
                emphasized: true
                text: control.text
                textFormat: Text.PlainText
                color: look.foreground
                Accessible.ignored: true
            }
        }
    }
    contentItem: label

    FocusRing {
        // The ring's item reaches 4 beyond the shape it outlines: a ring that stands off the
        // fill lies outside the button.
        anchors.fill: parent
        anchors.margins: -4
        radius: 1000
        standsOff: look.standsOff
        color: Theme.colors.primary
        visible: control.visualFocus
    }
}
