import QtQuick
import Tarnwick.Ui
import Tarnwick.ViewKit

// One entry of the map editor: its check, its key over its value; a tap edits or, while
// something is selected, toggles.
ListRow {
    id: row

    required property MapEditor editor
    // The row's roles (key, title, subtitle, selected, position) from the sortable list.
    property var modelData
    property int index

    objectName: "mapEditRow_" + (modelData ? modelData.key : "") // qmllint disable compiler
    title: modelData ? modelData.title : "" // qmllint disable compiler
    subtitle: modelData ? modelData.subtitle : "" // qmllint disable compiler
    selected: modelData ? modelData.selected : false // qmllint disable compiler
    sortIndex: index
    leading: Component {
        CommonCheckBox {
            objectName: "mapEditCheck_" + (row.modelData ? row.modelData.key : "") // qmllint disable compiler
            checked: row.selected // qmllint disable compiler
            onToggled: row.editor.toggle(row.index) // qmllint disable compiler
        }
    }
    onTapped: editor.tap(index)
}
