pragma ComponentBehavior: Bound
import QtQuick
import Tarnwick.Ui

// One row of a SortableList, made by the list itself: the row declares a required property for
// each role it reads (and gets `index`), so what it shows is typed. Its content goes inside, at
// the row's width; `sorting` and `list` are for the content's handle (a ListRow's sortIndex,
// sorting and sortList). In sort mode, or always when the list holds to drag, a press held for
// 300 ms picks the row up and it follows the pointer; a moved row slides to its new place.
// `pressing` is for the content's pressed look, since the press lands here first.
SlideOnMove {
    id: slot

    required property int index
    default property alias content: body.data
    // The list that made this row; it lays it out, so it is there before the row is shown.
    // 6.4 cannot mark a property declared in QML final, so the compiler leaves each read of the
    // list's own properties through this reference to the engine ("can be shadowed").
    readonly property SortableList list: ListView.view as SortableList
    // The list sets the scope on itself.
    readonly property bool sorting: SortModeScope.sorting
    readonly property bool holdToDrag: list !== null && list.holdToDrag // qmllint disable compiler
    readonly property bool pressing: grab.pressed && !grab.scrolled && !lifted
    readonly property bool lifted: list !== null && list.dragging === index // qmllint disable compiler
    property real grabY: 0
    property real pointerY: 0
    property real lift: lifted ? 1 : 0

    // A row made again while it is held (its list laid out anew) gets no release: without this
    // the list would stay held, with a lifted row and no scrolling, for good.
    Component.onDestruction: {
        if (grab.pressed && grab.pickedUp && slot.list !== null)
            slot.list.dragging = -1 // qmllint disable compiler
    }

    Behavior on lift {
        NumberAnimation { duration: slot.MotionScope.brief }
    }

    width: list !== null ? list.width : 0
    height: body.height
    z: lifted ? 10 : 0
    generation: list !== null ? list.rowModel.generation : 0 // qmllint disable compiler
    placed: list !== null ? list.placedGeneration : 0 // qmllint disable compiler
    ItemPositionProvider.position: list !== null && list.grouped // qmllint disable compiler
                                   ? ListRules.positionAt(index, list.rowModel.count)
                                   : ItemPosition.None
    duration: lifted ? 0 : slot.MotionScope.medium
    ProxyDecoratorProvider.isProxy: lift > 0
    ProxyDecoratorProvider.lift: lift

    Item {
        id: body
        width: slot.width
        height: childrenRect.height
        transform: [
            Translate { y: slot.lifted ? slot.pointerY - slot.grabY - slot.y : slot.translation },
            Scale {
                origin.x: slot.width / 2
                origin.y: body.height / 2
                xScale: 1 + 0.02 * slot.lift
                yScale: xScale
            }
        ]
    }
    // A list held to drag has no handles, so the keys reach it here: Alt with up or down
    // moves the focused row (its key events rise to this row) one place.
    Keys.onPressed: event => { // qmllint disable compiler
        const to = slot.holdToDrag ? SortRules.holdListKeyMove(event.key, event.modifiers, // qmllint disable compiler
                                                               slot.index, slot.list.count)
                                   : -1
        if (to < 0)
            return
        event.accepted = true // qmllint disable compiler
        slot.list.moveRow(slot.index, to, slot.Window.activeFocusItem)
    }
    MouseArea {
        // A press held for 300 ms picks the row up; a tap goes on to the row (and to the
        // MouseAreas in it: controls under here get no composed click).
        id: grab
        property point pressedAt
        property bool pickedUp: false
        // Moved before the hold ended: a scroll, which neither picks up nor taps.
        property bool scrolled: false
        anchors.fill: parent
        enabled: slot.sorting || slot.holdToDrag
        preventStealing: slot.lifted
        propagateComposedEvents: true
        onClicked: mouse => mouse.accepted = grab.pickedUp || grab.scrolled
        onPressed: mouse => {
            pickedUp = false
            scrolled = false
            pressedAt = Qt.point(mouse.x, mouse.y)
            slot.pointerY = mapToItem(slot.list.contentItem, mouse.x, mouse.y).y
            hold.restart()
        }
        onPositionChanged: mouse => {
            slot.pointerY = mapToItem(slot.list.contentItem, mouse.x, mouse.y).y
            if (!slot.lifted) {
                // Moving before the hold ends is a scroll, not a pick-up.
                if (Math.abs(mouse.y - pressedAt.y) > 8) {
                    hold.stop()
                    scrolled = true
                }
                return
            }
            var centre = slot.pointerY - slot.grabY + slot.height / 2
            slot.list.dragTo(slot.index, centre)
        }
        onReleased: drop()
        onCanceled: drop()
        function drop() {
            hold.stop()
            if (slot.lifted)
                slot.list.dragging = -1 // qmllint disable compiler
        }
        PauseAnimation {
            id: hold
            duration: 300
            onFinished: {
                slot.grabY = slot.pointerY - slot.y
                grab.pickedUp = true
                slot.list.dragging = slot.index // qmllint disable compiler
            }
        }
    }
}
