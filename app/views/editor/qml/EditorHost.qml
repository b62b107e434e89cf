import QtQuick
import Tarnwick.Views.Editor
import Tarnwick.Views.Shared

// Where the views' editor requests turn into the editor page, pushed from this item's place.
ViewRequestHost {
    objectName: "editorHost"
    table: PageTable {
        PageEntry {
            page: PageId.Editor
            EditorPage {}
        }
    }
}
