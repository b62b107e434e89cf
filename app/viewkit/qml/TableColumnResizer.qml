pragma ComponentBehavior: Bound
import QtQuick
import Tarnwick.Ui
import Tarnwick.ViewKit

// A table's header with a resize handle on each boundary between two resizable columns. Drags
// go to the widths (negated in right-to-left layouts), a drag's end saves them, a double click
// resets them.
Item {
    id: root

    required property TableColumnWidths columnWidths
    default property alias header: holder.data
    readonly property real sign: LayoutMirroring.enabled ? -1 : 1

    implicitHeight: holder.childrenRect.height

    Item {
        id: holder
        anchors.fill: parent
    }
    Repeater {
        // By count, so a drag never loses its handle when the widths change.
        model: root.columnWidths.handles.length
        delegate: TableResizeHandle {
            required property int index
            readonly property var place: root.columnWidths.handles[index] ?? ({start: 0, index: 0})
            objectName: "tableResizeHandle" + place.index // qmllint disable compiler
            x: root.LayoutMirroring.enabled ? root.width - place.start - width : place.start // qmllint disable compiler
            height: root.height
            onResized: delta => root.columnWidths.resizeColumn(place.index, delta * root.sign)
            onResizeEnded: root.columnWidths.save()
            onReset: root.columnWidths.reset()
        }
    }
}
