pragma ComponentBehavior: Bound
import QtQuick
import Tarnwick.Ui

// One row of a table (header or body): each cell exactly its column's width, padded, centred
// vertically and aligned to the end edge in end-aligned columns.
Row {
    id: root

    // The columns (objects with alignEnd) and their resolved widths.
    property var columns: []
    property var widths: []
    property real rowHeight: 40
    property real cellPadding: 8
    // The cell of column i: declares `property int column`.
    property Component cell

    height: rowHeight

    Repeater {
        model: root.columns.length // qmllint disable compiler
        delegate: Item {
            id: slot
            required property int index
            width: root.widths[index] ?? 0
            height: root.rowHeight
            clip: true
            Loader {
                id: cellLoader
                readonly property int column: slot.index
                readonly property bool alignEnd: root.columns[slot.index].alignEnd ?? false
                anchors.left: alignEnd ? undefined : parent.left
                anchors.right: alignEnd ? parent.right : undefined
                anchors.leftMargin: root.cellPadding
                anchors.rightMargin: root.cellPadding
                anchors.verticalCenter: parent.verticalCenter
                sourceComponent: root.cell
                // The cell component declares `property int column`. The cell keeps its natural
                // width up to the padded column and the loader follows it: a loader sized from
                // its own implicit width fed an eliding cell a width of zero.
                onLoaded: {
                    item.column = slot.index // qmllint disable compiler
                    // Text works out its natural width on the first read, outside the binding
                    // that then depends on it.
                    if (item.implicitWidth >= 0)
                        item.width = Qt.binding(() => Math.min(item.implicitWidth,
                                                               slot.width - 2 * root.cellPadding))
                }
            }
        }
    }
}
