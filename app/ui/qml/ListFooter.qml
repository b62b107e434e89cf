import QtQuick
import Tarnwick.Ui

// A section's footnote, left aligned in both directions.
Item {
    id: root

    property string text
    readonly property real scale: Math.min(LayoutContext.adaptiveScale, 1)

    implicitWidth: 320
    implicitHeight: 8 * scale + footnote.implicitHeight

    AppText {
        id: footnote
        x: 16 * root.scale
        y: 8 * root.scale
        width: root.width - 32 * root.scale
        role: AppTextStyle.Footnote
        text: root.text
        color: Theme.colors.onSurfaceVariant
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
        LayoutMirroring.enabled: false
    }
}
