pragma ComponentBehavior: Bound
import QtQuick
import Tarnwick.Ui

// A short keyed column inside a page (not a list of its own): new rows open their space and fade
// in during the second half, removed rows fade out first and then shrink in place, each on its
// own 300 ms animation. With `grouped` the live rows form one rounded group. The rows come from
// a keyed row model (keyed by the role keyField names); the row component gets `modelData` (the
// row's roles as an object) and `index`.
Column {
    id: root

    property alias source: entries.source
    property alias keyField: entries.keyField
    // Rows after these that belong to the same group (an add button).
    property alias trailing: entries.trailing
    property bool grouped: false
    property Component row
    readonly property AnimatedEntriesModel entryModel: entries

    AnimatedEntriesModel {
        id: entries
        duration: root.MotionScope.medium
    }

    Repeater {
        model: entries

        delegate: Item {
            id: entry

            required property var item
            required property int index
            required property real size
            required property real fade
            required property bool leaving
            required property int position

            width: root.width
            // Grows from the top: the row keeps its natural height inside.
            height: Math.round(content.height * size * 1000) / 1000
            clip: size < 1
            opacity: fade
            enabled: !leaving
            ItemPositionProvider.position: root.grouped ? position : ItemPosition.None

            Loader {
                id: content
                width: parent.width
                sourceComponent: root.row
                // The caller's component is not ours to type: its item is set by name.
                onLoaded: {
                    item.modelData = Qt.binding(() => entry.item) // qmllint disable compiler
                    item.index = Qt.binding(() => entry.index)
                }
            }
        }
    }
}
