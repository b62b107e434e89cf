pragma ComponentBehavior: Bound
import QtQuick
import Tarnwick.Ui

// A list whose rows the user can put in order while `sorting` is on: hold a row and drag it, or
// focus its handle and move it with the arrow keys. With `holdToDrag` a held row is picked up
// without sort mode and without handles, and a tap still reaches the row. The rows come from
// `source`, a model with named roles keyed by `keyRole`. `row` is a SortableRow that declares a
// required property per role it shows; reordered(from, to) reports each move, which shows at once
// and stays until the rows change.
ListView {
    id: root

    property alias source: rows.source
    property alias keyRole: rows.keyRole
    property bool sorting: false
    property bool holdToDrag: false
    property Component row
    readonly property SortableRowsModel rowModel: rows
    // Rows form one rounded group (each gets its place in it).
    property bool grouped: false
    // The index of the row being dragged, -1 when none.
    property int dragging: -1
    // The last change of the rows this list has laid out; rows that did not move by then stay.
    property int placedGeneration: 0
    signal reordered(int from, int to)

    // Moves a row and keeps the handle that moved it visible.
    function moveRow(from: int, to: int, handle: Item) {
        if (!rows.moveItem(from, to))
            return
        // The list would hand focus to its current row: keep it on the moved one.
        root.currentIndex = to
        root.positionViewAtIndex(to, ListView.Contain)
        // Making the row current moved the focus to the row itself: back to its handle.
        if (handle)
            handle.forceActiveFocus(Qt.TabFocusReason)
    }

    // The dragged row at `from`, its centre now at `centre`: it takes the place it is over.
    function dragTo(from: int, centre: real) {
        var target = SortRules.dropIndex(root.rowCentres(), from, centre)
        if (target !== from && rows.moveItem(from, target))
            root.dragging = target
    }

    function rowCentres() {
        var centres = []
        for (var i = 0; i < root.contentItem.children.length; ++i) {
            // A list<Item>'s entry is a variant to 6.4's compiler, which cannot cast it.
            var d = root.contentItem.children[i] as SortableRow // qmllint disable compiler
            if (d !== null && d.index >= 0)
                centres[d.index] = d.y + d.height / 2
        }
        return centres
    }

    model: SortableRowsModel {
        id: rows
        onReordered: (from, to) => root.reordered(from, to)
    }
    boundsBehavior: Flickable.StopAtBounds
    // Lay each change out at once, so each row compares its old place with its new one.
    Connections {
        target: rows
        function onApplied() {
            root.forceLayout()
            root.placedGeneration = rows.generation
        }
    }
    interactive: root.dragging < 0
    // The rows read sort mode from here; a page's own scope above stays for everything else.
    SortModeScope.sorting: root.sorting
    delegate: root.row
}
