pragma ComponentBehavior: Bound
import QtQuick
import Tarnwick.Ui

// A scrolling list over a keyed row model whose rows are matched by key between updates: new
// rows grow and fade in, removed rows shrink and fade out in place, moved rows slide to their new
// place. The row component gets `modelData` (the source row's roles) and `index`. A row that
// scrolls away is taken up again for another entry, so a row shows only what it binds to those
// two.
ListView {
    id: root

    // The keyed row model to follow, keyed by the role keyField names.
    property alias source: rows.source
    property alias keyField: rows.keyField
    property Component row
    // Placed under every row except the last.
    property Component separator
    readonly property AnimatedListModel rowModel: rows
    // Rows form one rounded group (each gets its place in it).
    property bool grouped: false
    // The last change of the rows this list has laid out; rows that did not move by then stay.
    property int placedGeneration: 0

    model: AnimatedListModel {
        id: rows
        duration: root.MotionScope.medium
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
    // Rows are taken up again for other entries as they scroll out: a new screenful rebinds
    // the rows it has instead of building new ones.
    reuseItems: true
    // Arrow keys move focus between rows by geometry, not the list's current index.
    keyNavigationEnabled: false

    delegate: SlideOnMove {
        id: slot

        required property var item
        required property int phase
        required property int index
        readonly property real grow: phase === 1 ? rows.entering : phase === 2 ? rows.leaving : 1
        readonly property bool last: index === rows.count - 1

        width: ListView.view ? ListView.view.width : 0
        height: Math.round((content.height + (separatorSlot.item ? separatorSlot.height : 0))
                           * grow * 1000) / 1000
        generation: rows.generation
        placed: root.placedGeneration
        ItemPositionProvider.position: root.grouped ? ListRules.positionAt(index, rows.count)
                                                    : ItemPosition.None
        duration: root.MotionScope.medium
        clip: grow < 1
        opacity: grow
        enabled: phase !== 2
        // A row taken up for another entry starts where it is put, without a slide.
        ListView.onReused: slot.forget()
        ListView.onPooled: slot.forget()

        Item {
            // Grows from the top: the content keeps its natural height inside the slot.
            width: slot.width
            height: content.height + separatorSlot.height
            transform: Translate { y: slot.translation }
            Loader {
                id: content
                width: parent.width
                sourceComponent: root.row
                onLoaded: {
                    item.modelData = Qt.binding(() => slot.item) // qmllint disable compiler
                    item.index = Qt.binding(() => slot.index)
                }
            }
            Loader {
                id: separatorSlot
                y: content.height
                width: parent.width
                active: root.separator !== null && !slot.last
                sourceComponent: root.separator
            }
        }
    }
}
