import QtQuick
import Tarnwick.Ui

// A removable choice: a pill card with the label and a cross, as tall as a section button.
CommonCard {
    id: root

    property string label
    property real chipHeight: ComponentMetrics.sectionHeight

    implicitHeight: chipHeight
    implicitWidth: leftPadding + rightPadding + labelText.implicitWidth + 22
    leftPadding: 16
    rightPadding: 12
    radius: 1000
    Accessible.name: label

    Row {
        id: row
        height: root.chipHeight
        spacing: 6
        AppText {
            id: labelText
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, Math.max(0, root.availableWidth - 22))
            role: AppTextStyle.Subheadline
            emphasized: true
            text: root.label
            color: Theme.colors.onSurface
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        GlyphIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "cross"
            size: 16
            color: Theme.colors.onSurfaceVariant
        }
    }
}
