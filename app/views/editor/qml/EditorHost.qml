import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Editor

// Where the views' editor requests turn into the editor page, pushed from this item's place.
Item {
    id: host
    objectName: "editorHost"
    visible: false

    EditorHostModel {
        onOpenRequested: function (request) { BaseNavigator.push(host, editorPage, { request: request }) }
    }
    Component {
        id: editorPage
        EditorPage {}
    }
}
