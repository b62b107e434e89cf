pragma ComponentBehavior: Bound
import QtQuick
import Tarnwick.Ui

// A DataTable's header: one cell per column, the label on one line at the cell's start (its end
// in end-aligned columns); the sort column's label in the on-surface colour followed by an arrow
// (down for descending). A sortable label is a tap target that steps the column's sort. A handle
// on each boundary between resizable columns drags their widths.
Item {
    id: root

    required property TableColumnModel columns
    // The body's horizontal scroll, so the header moves with it.
    property real contentX: 0
    readonly property real sign: LayoutMirroring.enabled ? -1 : 1

    signal resizeEnded()

    clip: true

    RoundedShape {
        anchors.fill: parent
        radius: root.columns.cornerRadius(root.height)
        color: Theme.colors.surfaceColor(root.SurfaceScope.raisedLevel)
        mirrored: root.LayoutMirroring.enabled
    }
    Repeater {
        // The columns of one table: a handful, not rows.
        model: root.columns
        delegate: Item {
            id: headerCell

            required property int index
            required property string label
            required property real columnWidth
            required property real start
            required property bool alignEnd
            required property bool sortable
            required property int sortDirection
            required property bool resizable

            objectName: "tableHeader" + index
            x: (root.LayoutMirroring.enabled ? root.width - start - columnWidth : start) - root.contentX * root.sign
            width: columnWidth
            height: root.height

            Accessible.role: Accessible.ColumnHeader
            Accessible.name: label
            Accessible.onPressAction: if (headerCell.sortable && ModalGate.reaches(headerCell)) root.columns.sortBy(headerCell.index)

            readonly property real arrowSpace: arrow.visible ? arrow.width + 2 : 0
            AppText {
                id: labelText
                anchors.verticalCenter: parent.verticalCenter
                anchors.left: headerCell.alignEnd ? undefined : parent.left
                anchors.leftMargin: 8
                anchors.right: headerCell.alignEnd ? arrow.left : undefined
                anchors.rightMargin: arrow.visible ? 2 : 0
                width: Math.min(implicitWidth, Math.max(0, headerCell.width - 16
                                                        - headerCell.arrowSpace))
                role: AppTextStyle.Caption1
                emphasized: true
                text: headerCell.label
                textFormat: Text.PlainText
                elide: Text.ElideRight
                wrapMode: Text.NoWrap
                maximumLineCount: 1
                color: headerCell.sortDirection !== 0 ? Theme.colors.onSurface
                                                      : Theme.colors.onSurfaceVariant
            }
            GlyphIcon {
                id: arrow
                objectName: "tableSortArrow"
                anchors.verticalCenter: parent.verticalCenter
                anchors.left: headerCell.alignEnd ? undefined : labelText.right
                anchors.leftMargin: 2
                anchors.right: headerCell.alignEnd ? parent.right : undefined
                anchors.rightMargin: 8
                visible: headerCell.sortDirection !== 0
                width: visible ? 12 : 0
                name: headerCell.sortDirection === 2 ? "sortDescending" : "sortAscending"
                size: 12
                color: Theme.colors.onSurface
            }
            TapHandler {
                enabled: headerCell.sortable
                onTapped: root.columns.sortBy(headerCell.index)
            }
            TableResizeHandle {
                visible: headerCell.resizable
                x: root.LayoutMirroring.enabled ? -width / 2 : headerCell.width - width / 2
                height: headerCell.height
                z: 1
                onResized: delta => root.columns.resizeColumn(headerCell.index, delta * root.sign)
                onResizeEnded: root.resizeEnded()
                onReset: {
                    root.columns.resetWidths()
                    root.resizeEnded()
                }
            }
        }
    }
}
