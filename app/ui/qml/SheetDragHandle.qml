import QtQuick
import Tarnwick.Ui

// The handle of a bottom sheet: a 28 × 4 pill, 6 below the top edge.
Item {
    implicitWidth: 28
    implicitHeight: 10

    RoundedShape {
        x: (parent.width - width) / 2
        y: 6
        width: 28
        height: 4
        radius: 2
        color: Theme.colors.onSurfaceVariant
        mirrored: LayoutMirroring.enabled
    }
}
