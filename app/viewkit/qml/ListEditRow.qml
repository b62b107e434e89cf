import QtQuick
import Tarnwick.Ui
import Tarnwick.ViewKit

// One entry of the list editor: its check, title and the item check's message; a tap edits or,
// while something is selected, toggles.
ListRow {
    id: row

    required property ListEditor editor
    // The row's roles (key, entry, title, subtitle, selected, position) from the sortable list.
    property var modelData
    property int index

    objectName: "listEditRow_" + (modelData ? modelData.key : "") // qmllint disable compiler
    title: modelData ? modelData.title : "" // qmllint disable compiler
    subtitle: modelData ? modelData.subtitle : "" // qmllint disable compiler
    error: subtitle.length > 0
    selected: modelData ? modelData.selected : false // qmllint disable compiler
    sortIndex: index
    leading: Component {
        CommonCheckBox {
            objectName: "listEditCheck_" + (row.modelData ? row.modelData.key : "") // qmllint disable compiler
            checked: row.selected // qmllint disable compiler
            onToggled: row.editor.toggle(row.index) // qmllint disable compiler
        }
    }
    onTapped: editor.tap(index)
}
