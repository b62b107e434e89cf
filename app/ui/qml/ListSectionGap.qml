import QtQuick
import Tarnwick.Ui

// The gap above a section without a title: as tall as the top of the header padding.
Item {
    implicitWidth: 320
    implicitHeight: 24 * Math.min(LayoutContext.adaptiveScale, 1)
}
