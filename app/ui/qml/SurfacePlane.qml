import QtQuick
import Tarnwick.Ui

// A plane standing at one surface level; what it holds sees that level.
RoundedShape {
    property int level: SurfaceLevel.Page

    SurfaceScope.level: level
    color: Theme.colors.surfaceColor(SurfaceScope.level)
    mirrored: LayoutMirroring.enabled
}
