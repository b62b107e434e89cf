import QtQuick
import Tarnwick.Ui
import Tarnwick.ViewKit

// A monitoring table: the header with sortable, resizable columns, and one row per record of the
// page's view model (cells, stripes and secondary colours come from the rows' roles). A column
// without a label that is not sortable is the action column: the close button when `closable`.
Item {
    id: root

    required property var viewModel
    required property string tableId
    // Keeps the newest row in sight, as a log does.
    property bool followEnd: false
    // The action column closes its row's connection.
    property bool closable: false
    readonly property alias list: rows
    readonly property real rowExtent: 36

    signal rowTapped(string key)
    signal closeRequested(string key)

    TableColumnWidths {
        id: tableWidths
        tableId: root.tableId
        columns: root.viewModel.columns
        availableWidth: Math.max(0, root.width - 16)
    }

    TableColumnResizer {
        id: header
        x: 8
        width: root.width - 16
        height: 32
        columnWidths: tableWidths

        Rectangle {
            width: header.width
            height: header.height
            radius: 8
            color: Theme.colors.surfaceColor(root.SurfaceScope.raisedLevel)
            TableCells {
                columns: root.viewModel.columns
                widths: tableWidths.widths
                rowHeight: header.height
                cell: Item {
                    id: headerCell
                    property int column
                    readonly property var spec: root.viewModel.columns[column] ?? ({})
                    readonly property bool sorted: root.viewModel.sortColumn === spec.id
                    implicitWidth: headerRow.implicitWidth
                    implicitHeight: 16
                    objectName: "recordHeader_" + (spec.id ?? "")
                    Accessible.role: spec.sortable ? Accessible.Button : Accessible.ColumnHeader
                    Accessible.name: spec.label ?? ""
                    Row {
                        id: headerRow
                        spacing: 2
                        anchors.verticalCenter: parent.verticalCenter
                        AppText {
                            role: AppTextStyle.Caption1
                            emphasized: true
                            text: headerCell.spec.label ?? ""
                            color: headerCell.sorted ? Theme.colors.onSurface
                                                     : Theme.colors.onSurfaceVariant
                            elide: Text.ElideRight
                        }
                        GlyphIcon {
                            visible: headerCell.sorted
                            name: root.viewModel.sortDescending ? "sortDescending" : "sortAscending"
                            size: 12
                            color: Theme.colors.onSurface
                            anchors.verticalCenter: parent.verticalCenter
                        }
                    }
                    TapHandler {
                        enabled: headerCell.spec.sortable ?? false
                        onTapped: root.viewModel.sortBy(headerCell.spec.id)
                    }
                }
            }
        }
    }

    ListView {
        id: rows
        objectName: "recordTableRows"
        anchors.top: header.bottom
        anchors.topMargin: 4
        anchors.bottom: parent.bottom
        width: root.width
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: root.viewModel.rows
        reuseItems: true
        delegate: Item {
            id: row
            required property string key
            required property var cells
            required property string secondaryCells
            required property bool striped
            required property int index
            objectName: "recordRow_" + key
            width: rows.width
            height: root.rowExtent
            Accessible.role: Accessible.Row
            Accessible.name: cells.join(" ")
            Rectangle {
                x: 8
                width: parent.width - 16
                height: parent.height
                radius: 8
                visible: row.striped
                color: Theme.colors.surfaceColor(root.SurfaceScope.raisedLevel)
            }
            TapHandler {
                onTapped: root.rowTapped(row.key)
            }
            TableCells {
                x: 8
                columns: root.viewModel.columns
                widths: tableWidths.widths
                rowHeight: root.rowExtent
                cell: Item {
                    id: cellItem
                    property int column
                    readonly property var spec: root.viewModel.columns[column] ?? ({})
                    readonly property bool action: (spec.label ?? "") === "" && !spec.sortable
                    implicitWidth: action ? 28 : cellText.implicitWidth
                    implicitHeight: 20
                    AppText {
                        id: cellText
                        visible: !cellItem.action
                        width: cellItem.width
                        anchors.verticalCenter: parent.verticalCenter
                        role: AppTextStyle.Subheadline
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        horizontalAlignment: cellItem.spec.alignEnd ? Text.AlignRight : Text.AlignLeft
                        readonly property string value: row.cells[cellItem.column] ?? ""
                        text: value === "" ? "\u2014" : value
                        color: row.secondaryCells.charAt(cellItem.column) === "1"
                               ? Theme.colors.onSurfaceVariant : Theme.colors.onSurface
                    }
                    CloseConnectionButton {
                        visible: cellItem.action && root.closable
                        anchors.verticalCenter: parent.verticalCenter
                        onPressed: root.closeRequested(row.key)
                    }
                }
            }
        }
        onCountChanged: if (root.followEnd && root.viewModel.following) rows.positionViewAtEnd()
        onMovementEnded: {
            if (!root.followEnd)
                return
            if (rows.atYEnd)
                root.viewModel.resumeFollowing()
            else
                root.viewModel.stopFollowing()
        }
    }
}
