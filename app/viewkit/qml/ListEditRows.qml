pragma ComponentBehavior: Bound
import QtQuick
import Tarnwick.Ui
import Tarnwick.ViewKit

// The rows of a list or map editor's page as one group, reordered by dragging a held row (no
// sort mode); each move goes to the editor.
SortableList {
    id: list

    required property EditorRoute editor

    grouped: true
    holdToDrag: true
    source: editor ? editor.rows : null
    onReordered: (from, to) => list.editor.reorder(from, to)
    row: ListEditRow {
        // The page takes its editor and this list down together: rows still bound then read none.
        editor: list ? list.editor : null
    }
}
