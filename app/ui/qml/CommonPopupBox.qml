import QtQuick
import Tarnwick.Ui

// Wraps a control (an overflow button, a title) so that pressing it opens `popup` growing out of
// it: on the pointer down, and the same press can slide onto a row and pick it on release. The
// control calls `open()` from its own tap or key handler.
Item {
    id: box

    default property alias control: holder.data
    // The popup's content, as a rule a CommonPopupMenu.
    property Component popup
    property int placement: PopupPlacement.OverAnchorEnd
    // A disabled control opens nothing on a press.
    property bool targetEnabled: true
    // The control's own surface colour; transparent leaves the floating surface's.
    property color sourceColor: "transparent"
    readonly property bool isOpen: area.isOpen

    function open() { area.open() }

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    Item {
        id: holder
        anchors.fill: parent
        // The popup shows the control's snapshot while it is open.
        opacity: area.hidden ? 0 : 1
    }

    PopupPressArea {
        id: area
        anchors.fill: parent
        z: 1
        popup: box.popup
        placement: box.placement
        anchorItem: holder
        targetEnabled: box.targetEnabled && box.enabled
        sourceColor: box.sourceColor.a > 0
                     ? box.sourceColor
                     : Theme.colors.surfaceColor(Theme.dark ? SurfaceLevel.Block : SurfaceLevel.Card)
        Accessible.ignored: true
    }
}
