import QtQuick
import Tarnwick.Ui

// One cell of a monitoring table: the row's text for its column ("—" when empty) in the secondary
// colour where the row marks it, on the row's stripe; in the action column the close button. The
// table's body is mirrored as a whole in right-to-left layouts, so the cell turns itself back.
Item {
    id: cell

    required property int row
    required property int column
    required property bool current
    required property string key
    // The text of this cell's own column: it changes only when the text does.
    required property string display
    required property string secondaryCells
    required property bool striped
    // The DataTable (not named by type: the toolkit's table and its cells import each other).
    required property var table
    // The close button's column, -1 for none.
    property int actionColumn: -1

    signal closeRequested(string key)

    // A cell outlives its table for a moment while a page goes: every read of the table (and of
    // its columns) holds without one.
    readonly property TableColumnModel columns: table ? table.columns : null // qmllint disable compiler
    readonly property bool action: column === actionColumn
    readonly property string shown: display === "" ? "\u2014" : display
    readonly property bool first: column === 0
    readonly property bool last: columns !== null && column === columns.count - 1
    readonly property bool mirrored: LayoutMirroring.enabled
    readonly property real radius: table ? table.cellRadius : 0 // qmllint disable compiler

    objectName: "recordCell_" + key + "_" + column
    implicitHeight: table ? table.rowHeight : 0 // qmllint disable compiler
    transform: Scale { origin.x: cell.width / 2; xScale: cell.mirrored ? -1 : 1 }

    Accessible.role: Accessible.Cell
    Accessible.name: action ? "" : shown

    readonly property color fill: current ? Theme.colors.withOpacity(Theme.colors.primary, 0.12)
                                          : Theme.colors.surfaceColor(SurfaceScope.raisedLevel)
    // Only a row's end cells are rounded: the cells between are plain rectangles, which the
    // renderer draws in one batch where each rounded shape is a picture of its own.
    Rectangle {
        anchors.fill: parent
        visible: (cell.striped || cell.current) && !cell.first && !cell.last
        color: cell.fill
    }
    RoundedShape {
        anchors.fill: parent
        visible: (cell.striped || cell.current) && (cell.first || cell.last)
        color: cell.fill
        // Turned back to screen order: the cell's left is the screen's left.
        topLeftRadius: (cell.mirrored ? cell.last : cell.first) ? cell.radius : 0
        bottomLeftRadius: (cell.mirrored ? cell.last : cell.first) ? cell.radius : 0
        topRightRadius: (cell.mirrored ? cell.first : cell.last) ? cell.radius : 0
        bottomRightRadius: (cell.mirrored ? cell.first : cell.last) ? cell.radius : 0
        mirrored: false
    }
    AppText {
        visible: !cell.action
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: cell.columns && cell.columns.alignEndAt(cell.column) ? Text.AlignRight
                                                                                  : Text.AlignLeft
        role: AppTextStyle.Subheadline
        text: cell.shown
        textFormat: Text.PlainText
        color: cell.secondaryCells.charAt(cell.column) === "1" ? Theme.colors.onSurfaceVariant
                                                              : Theme.colors.onSurface
        elide: Text.ElideRight
        maximumLineCount: 1
    }
    CloseConnectionButton {
        objectName: cell.action ? "recordClose_" + cell.key : ""
        visible: cell.action
        anchors.centerIn: parent
        onPressed: cell.closeRequested(cell.key)
    }
}
