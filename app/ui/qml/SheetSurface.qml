import QtQuick
import Tarnwick.Ui

// The surface a sheet stands on: the page colour (or the opener's colour) in the sheet's
// shape. Glass panes take this place where glass is on.
RoundedShape {
    property color surfaceColor: Theme.colors.surfaceColor(SurfaceLevel.Page)

    color: surfaceColor
    mirrored: LayoutMirroring.enabled
}
