pragma ComponentBehavior: Bound
import QtQuick
import Tarnwick.Ui

// A list whose rows the user can put in order while `sorting` is on: hold a row and drag it, or
// focus its handle and move it with the arrow keys. The rows come from `source` (a model with
// named roles, keyed by `keyRole`) or from `items` (an array keyed by `keyField`). The row
// component gets `modelData` (the row's roles as an object, or the array's item), `index`,
// `sorting` and `sortList`; reordered(from, to) reports each move, which shows at once and stays
// until the rows change.
ListView {
    id: root

    property alias source: rows.source
    property alias keyRole: rows.keyRole
    property alias items: arrayRows.items
    property alias keyField: arrayRows.keyField
    property bool sorting: false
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

    function rowCentres() {
        var centres = []
        // The rows are the content item's children of unknown type.
        for (var i = 0; i < root.contentItem.children.length; ++i) {
            var d = root.contentItem.children[i]
            if (d.rowIndex !== undefined && d.rowIndex >= 0) // qmllint disable compiler
                centres[d.rowIndex] = d.y + d.height / 2
        }
        return centres
    }

    AnimatedListModel {
        id: arrayRows
        // The list slides moved rows itself; rows enter and leave at once.
        duration: 0
    }
    model: SortableRowsModel {
        id: rows
        fallback: arrayRows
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

    delegate: SlideOnMove {
        id: slot

        required property var model
        required property int index
        readonly property int rowIndex: index
        readonly property bool lifted: root.dragging === index
        property real grabY: 0
        property real pointerY: 0
        property real lift: lifted ? 1 : 0

        Behavior on lift {
            NumberAnimation { duration: root.MotionScope.brief }
        }

        width: ListView.view ? ListView.view.width : 0
        height: content.height
        z: lifted ? 10 : 0
        generation: rows.generation
        placed: root.placedGeneration
        ItemPositionProvider.position: root.grouped ? ListRules.positionAt(index, rows.count)
                                                    : ItemPosition.None
        duration: lifted ? 0 : root.MotionScope.medium
        ProxyDecoratorProvider.isProxy: lift > 0
        ProxyDecoratorProvider.lift: lift

        Item {
            width: slot.width
            height: content.height
            transform: [
                Translate { y: slot.lifted ? slot.pointerY - slot.grabY - slot.y : slot.translation },
                Scale {
                    origin.x: slot.width / 2
                    origin.y: content.height / 2
                    xScale: 1 + 0.02 * slot.lift
                    yScale: xScale
                }
            ]
            Loader {
                id: content
                width: parent.width
                sourceComponent: root.row
                onLoaded: {
                    item.modelData = Qt.binding(() => root.source !== null ? slot.model // qmllint disable compiler
                                                                           : slot.model.item)
                    item.index = Qt.binding(() => slot.index)
                    if ("sorting" in item)
                        item.sorting = Qt.binding(() => root.sorting)
                    if ("sortList" in item)
                        item.sortList = root
                }
            }
        }
        MouseArea {
            // In sort mode a press held for 300 ms picks the row up; a tap goes on to the row.
            id: grab
            property point pressedAt
            property bool pickedUp: false
            anchors.fill: parent
            enabled: root.sorting
            preventStealing: root.dragging === slot.index
            propagateComposedEvents: true
            onClicked: mouse => mouse.accepted = grab.pickedUp
            onPressed: mouse => {
                pickedUp = false
                pressedAt = Qt.point(mouse.x, mouse.y)
                slot.pointerY = mapToItem(root.contentItem, mouse.x, mouse.y).y
                hold.restart()
            }
            onPositionChanged: mouse => {
                slot.pointerY = mapToItem(root.contentItem, mouse.x, mouse.y).y
                if (!slot.lifted) {
                    // Moving before the hold ends is a scroll, not a pick-up.
                    if (Math.abs(mouse.y - pressedAt.y) > 8)
                        hold.stop()
                    return
                }
                const centre = slot.pointerY - slot.grabY + slot.height / 2
                const target = SortRules.dropIndex(root.rowCentres(), slot.index, centre)
                if (target !== slot.index && rows.moveItem(slot.index, target))
                    root.dragging = target
            }
            onReleased: drop()
            onCanceled: drop()
            function drop() {
                hold.stop()
                if (root.dragging === slot.index)
                    root.dragging = -1
            }
            PauseAnimation {
                id: hold
                duration: 300
                onFinished: {
                    slot.grabY = slot.pointerY - slot.y
                    grab.pickedUp = true
                    root.dragging = slot.index
                }
            }
        }
    }
}
