import QtQuick
import Tarnwick.Ui

// The pill behind a tonal button: its flat fill, or its glass pane (regular, or tinted with the
// primary colour) where the theme gives glass.
Item {
    id: root

    required property TonalButtonStyle look

    RoundedShape {
        anchors.fill: parent
        radius: 1000
        color: root.look.background
        mirrored: LayoutMirroring.enabled
        visible: root.look.glass === TonalButtonStyle.NoGlass
    }
    LiquidGlass {
        anchors.fill: parent
        visible: root.look.glass !== TonalButtonStyle.NoGlass
        tintColor: root.look.glass === TonalButtonStyle.TintedGlass ? Theme.colors.primary
                                                                   : "transparent"
    }
}
