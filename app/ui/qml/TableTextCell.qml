import QtQuick
import Tarnwick.Ui

// One cell of a DataTable: its column's value on one line with an ellipsis ("—" when empty), at
// the end of the cell in end-aligned columns. Odd rows are striped on the raised level, the
// stripe's outer corners rounded on the first and last cells. A cell of the caller's own turns
// itself back the same way in right-to-left layouts (see the transform below).
Item {
    id: cell

    required property var display
    required property int row
    required property int column
    required property bool current
    // The DataTable (not named by type: the two files would import each other).
    required property var table

    readonly property TableColumnModel columns: table.columns // qmllint disable compiler

    objectName: "tableCell"
    readonly property bool first: column === 0
    readonly property bool last: column === columns.count - 1
    readonly property string shown: display === undefined || display === null
                                    || String(display).length === 0 ? "—" : String(display)
    readonly property bool mirrored: LayoutMirroring.enabled
    readonly property real radius: table.cellRadius // qmllint disable compiler

    implicitHeight: table.rowHeight // qmllint disable compiler

    // The table's body is mirrored as a whole in right-to-left layouts; the cell turns back.
    transform: Scale { origin.x: cell.width / 2; xScale: cell.mirrored ? -1 : 1 }

    Accessible.role: Accessible.Cell
    Accessible.name: shown

    RoundedShape {
        anchors.fill: parent
        visible: cell.table.striped && cell.row % 2 === 1 || cell.current // qmllint disable compiler
        color: cell.current ? Theme.colors.withOpacity(Theme.colors.primary, 0.12)
                            : Theme.colors.surfaceColor(cell.SurfaceScope.raisedLevel)
        // The cell is turned back to screen order: its left is the screen's left.
        topLeftRadius: (cell.mirrored ? cell.last : cell.first) ? cell.radius : 0
        bottomLeftRadius: (cell.mirrored ? cell.last : cell.first) ? cell.radius : 0
        topRightRadius: (cell.mirrored ? cell.first : cell.last) ? cell.radius : 0
        bottomRightRadius: (cell.mirrored ? cell.first : cell.last) ? cell.radius : 0
        mirrored: false
    }
    AppText {
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: cell.columns.alignEndAt(cell.column) ? Text.AlignRight : Text.AlignLeft
        role: AppTextStyle.Subheadline
        text: cell.shown
        textFormat: Text.PlainText
        color: Theme.colors.onSurface
        elide: Text.ElideRight
        maximumLineCount: 1
    }
}
