import QtQuick
import Tarnwick.Ui

// A selectable card holding a setting's text; primary when selected.
CommonCard {
    id: root

    property string label

    selectedFill: true
    padding: 12
    Accessible.name: label
    implicitWidth: labelText.implicitWidth + leftPadding + rightPadding
    implicitHeight: labelText.implicitHeight + topPadding + bottomPadding

    AppText {
        id: labelText
        width: Math.max(0, root.availableWidth)
        role: AppTextStyle.Subheadline
        text: root.label
        color: root.selected ? Theme.colors.onPrimary : Theme.colors.onSurface
        wrapMode: Text.Wrap
    }
}
