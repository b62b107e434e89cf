import QtQuick
import Tarnwick.Ui

// Gives its content a context menu of `items`: a secondary click opens it at the pointer, a touch
// long press at the finger, the Menu key or Shift+F10 under the whole region.
ContextMenuArea {
    id: region

    property list<CommonPopupMenuItem> items
    // Off while the region's row is being dragged to reorder it.
    property bool sorting: false

    active: items.length > 0 && !sorting
    mirrored: LayoutMirroring.enabled
    implicitWidth: childrenRect.width
    implicitHeight: childrenRect.height
    popup: Component {
        CommonPopupMenu {
            items: region.items // qmllint disable compiler
        }
    }
}
