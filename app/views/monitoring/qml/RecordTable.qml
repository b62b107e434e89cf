import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Monitoring

// A monitoring table: the toolkit's DataTable over the page's view model, its column model
// (widths by page width, resize, three-state sort) and its rows, each cell a RecordTableCell.
// The action column holds the close button when `closable`.
Item {
    id: root

    required property RecordTableViewModel viewModel
    // Keeps the newest row in sight, as a log does, until the user scrolls away from the end.
    property bool followEnd: false
    property bool closable: false
    property string accessibleName
    readonly property alias view: dataTable.view

    signal rowTapped(string key)
    signal closeRequested(string key)

    DataTable {
        id: dataTable
        objectName: "recordTable"
        anchors.fill: parent
        columns: root.viewModel.columns
        rows: root.viewModel.rows
        accessibleName: root.accessibleName
        cell: RecordTableCell {
            table: dataTable // qmllint disable compiler
            actionColumn: root.closable ? root.viewModel.actionColumn : -1 // qmllint disable compiler
            onCloseRequested: key => root.closeRequested(key)
        }
        onRowActivated: row => root.rowTapped(root.viewModel.keyAt(row))
        onWidthsSaved: root.viewModel.saveWidths()
    }
    // After the table has laid its rows out: TableView cannot move while it loads them, nor with
    // no columns (a page too narrow for a table).
    function toEnd(): void {
        const body = dataTable.view
        if (root.visible && root.viewModel.following && body.rows > 0 && body.columns > 0)
            body.positionViewAtRow(body.rows - 1, TableView.AlignBottom) // qmllint disable compiler
    }
    Timer {
        id: toEndLater
        interval: 0
        onTriggered: root.toEnd()
    }
    Connections {
        target: dataTable.view
        enabled: root.followEnd
        function onRowsChanged() { toEndLater.restart() }
        function onMovementEnded() { root.viewModel.setFollowing(dataTable.view.atYEnd) } // qmllint disable compiler
    }
}
