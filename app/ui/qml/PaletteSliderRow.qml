import QtQuick
import Tarnwick.Ui

// A slider's label and value text, and 10 below them the slider across the whole width.
Column {
    id: root

    property string label
    property string valueText
    readonly property alias slider: slider

    spacing: 10

    Item {
        width: root.width
        height: labelText.implicitHeight
        AppText {
            id: labelText
            anchors.left: parent.left
            anchors.right: valueLabel.left
            role: AppTextStyle.Subheadline
            emphasized: true
            color: Theme.colors.onSurfaceVariant
            text: root.label
        }
        AppText {
            id: valueLabel
            anchors.right: parent.right
            role: AppTextStyle.Subheadline
            color: Theme.colors.onSurfaceVariant
            text: root.valueText
        }
    }
    GradientSlider {
        id: slider
        width: root.width
    }
}
