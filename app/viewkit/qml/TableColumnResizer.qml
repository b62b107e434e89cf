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
        model: root.columnWidths.handleColumns.length
        delegate: TableResizeHandle {
            required property int index
            // Read past the end while the count is still catching up: the handle goes next.
            readonly property int column: root.columnWidths.handleColumns[index] ?? 0
            readonly property real start: root.columnWidths.handleStarts[index] ?? 0
            objectName: "tableResizeHandle" + column
            x: root.LayoutMirroring.enabled ? root.width - start - width : start
            height: root.height
            onResized: delta => root.columnWidths.resizeColumn(column, delta * root.sign)
            onResizeEnded: root.columnWidths.save()
            onReset: root.columnWidths.reset()
        }
    }
}
