pragma ComponentBehavior: Bound
import QtQuick
import QtQml.Models
import Tarnwick.Ui

// A table of many live rows: a header of the columns (a sort arrow on the sort column, a tap on a
// sortable label steps its sort) over a TableView whose cells are reused as rows scroll, sized by
// the column model's widths. Rows come from any list model (ring-buffer or keyed); each cell
// shows its column's role as text, or `cell` when given (it gets display, row, column and every
// role of its row as required properties).
Item {
    id: root

    required property TableColumnModel columns
    property alias rows: adapter.source
    // A cell of the caller's own, in place of the text cell.
    property Component cell: null
    property real rowHeight: 20 * MediaScope.textScale + 16
    property real headerHeight: 16 * MediaScope.textScale + 16
    property real margin: 8
    property bool striped: true
    property string accessibleName
    readonly property alias view: body
    readonly property real cellRadius: columns.cornerRadius(rowHeight)
    readonly property int currentRow: body.currentRow

    signal rowActivated(int row)
    // A drag of a column boundary ended, or a double click reset the widths: time to save them.
    signal widthsSaved()

    Accessible.role: Accessible.Table
    Accessible.name: root.accessibleName

    // A width given in the document can come before the columns; completion catches up.
    onWidthChanged: if (root.columns) root.columns.availableWidth = Math.max(0, root.width - 2 * root.margin)
    Component.onCompleted: root.columns.availableWidth = Math.max(0, root.width - 2 * root.margin)

    ListTableModel {
        id: adapter
        columns: root.columns
    }

    TableHeader {
        id: header
        x: root.margin
        width: root.width - 2 * root.margin
        height: root.headerHeight
        columns: root.columns
        contentX: body.contentX
        onResizeEnded: root.widthsSaved()
    }

    TableView {
        id: body
        objectName: "tableBody"
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        x: root.margin
        width: root.width - 2 * root.margin
        clip: true
        model: adapter
        reuseItems: true
        keyNavigationEnabled: true
        pointerNavigationEnabled: true
        boundsBehavior: Flickable.StopAtBounds
        columnWidthProvider: column => root.columns.widthAt(column)
        rowHeightProvider: () => root.rowHeight
        // 6.4's qmllint does not resolve QtQml.Models.
        selectionModel: ItemSelectionModel { model: adapter } // qmllint disable
        Accessible.role: Accessible.Table
        Accessible.name: root.accessibleName
        // TableView lays its columns out left to right only: in right-to-left layouts the body is
        // mirrored as a whole, and each cell turns itself back.
        transform: Scale { origin.x: body.width / 2; xScale: body.LayoutMirroring.enabled ? -1 : 1 }

        Connections {
            target: root.columns
            function onWidthsChanged() { body.forceLayout() }
        }
        Connections {
            target: adapter
            function onLayoutNeeded() { body.forceLayout() }
        }
        // One tap target for the whole body: the row under the pointer.
        TapHandler {
            onTapped: eventPoint => root.rowActivated(
                body.cellAtPosition(eventPoint.position, true).y)
        }
        Keys.onReturnPressed: root.rowActivated(body.currentRow)
        Keys.onEnterPressed: root.rowActivated(body.currentRow)

        delegate: root.cell !== null ? root.cell : textCell
    }
    Component {
        id: textCell
        TableTextCell {
            table: root
        }
    }
}
