import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Preferences

// A header and one row per choice, each with the thumbnail of how that choice looks; the row
// whose value is the current one carries the check mark. A tap reports the row's value, also
// when it is already chosen.
Column {
    id: root

    property string label
    property string glyph
    property int value
    property list<PreviewChoice> choices

    signal chosen(int value)

    width: parent ? parent.width : implicitWidth

    InfoHeader {
        width: root.width
        label: root.label
        glyph: root.glyph
    }
    Item {
        width: root.width
        height: group.height + 8
        Column {
            id: group
            x: 16
            y: 8
            width: parent.width - 32
            onChildrenChanged: ListRules.place(group, 0)
            Component.onCompleted: ListRules.place(group, 0)
            Repeater {
                model: root.choices
                ListRow {
                    id: row
                    required property PreviewChoice modelData
                    required property int index
                    objectName: "choice_" + root.objectName + "_" + index // qmllint disable compiler
                    title: modelData.label
                    selected: modelData.value === root.value // qmllint disable compiler
                    leading: Component {
                        MiniScreenThumb { choice: row.modelData } // qmllint disable compiler
                    }
                    trailing: Component {
                        SelectionCheck { visible: row.selected } // qmllint disable compiler
                    }
                    onTapped: root.chosen(modelData.value) // qmllint disable compiler
                }
            }
        }
    }
}
