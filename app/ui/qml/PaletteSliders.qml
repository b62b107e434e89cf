import QtQuick
import Tarnwick.Ui

// Hue, saturation and brightness, each a labelled gradient slider on a raised card. They move
// the holder's HSV form, so the hue stays where it was when the colour turns grey.
Item {
    id: root

    required property ColorHolder holder

    SurfaceScope.raised: true
    implicitHeight: column.implicitHeight + 16 + 20

    RoundedShape {
        anchors.fill: parent
        radius: 24
        color: Theme.colors.surfaceColor(root.SurfaceScope.level)
        mirrored: root.LayoutMirroring.enabled
    }
    Column {
        id: column
        x: 16
        y: 16
        width: root.width - 32
        spacing: 20
        PaletteSliderRow {
            width: column.width
            label: Texts.hue
            valueText: Math.round(root.holder.hue) + "°"
            slider.objectName: "hueSlider"
            slider.to: 360
            slider.value: root.holder.hue
            slider.hues: true
            slider.thumbColor: root.holder.pureHue
            slider.onMoved: root.holder.setHue(slider.value)
        }
        PaletteSliderRow {
            width: column.width
            label: Texts.saturation
            valueText: Math.round(root.holder.saturation * 100) + "%"
            slider.objectName: "saturationSlider"
            slider.value: root.holder.saturation
            slider.startColor: root.holder.greyOfHue
            slider.endColor: root.holder.fullOfHue
            slider.thumbColor: root.holder.color
            slider.onMoved: root.holder.setSaturation(slider.value)
        }
        PaletteSliderRow {
            width: column.width
            label: Texts.brightness
            valueText: Math.round(root.holder.value * 100) + "%"
            slider.objectName: "brightnessSlider"
            slider.value: root.holder.value
            slider.startColor: root.holder.blackOfHue
            slider.endColor: root.holder.brightOfHue
            slider.thumbColor: root.holder.color
            slider.onMoved: root.holder.setValue(slider.value)
        }
    }
}
