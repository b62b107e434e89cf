import QtQuick
import Tarnwick.Ui
import Tarnwick.ViewKit

// The editor page of a list of texts or of a map of texts (each row a key over its value) over
// its C++ editor: add, edit by tapping, select to delete, reorder by dragging a held row (with
// or without a selection, which follows its entries), reset, save. The editor decides every
// step, the shape of its rows and how the page ends (its owner hears saved or cancelled); this
// page forwards taps and goes when asked. Opened by a request, it gets its editor from the
// request, which may come after the page is made.
CommonScaffold {
    id: page

    required property EditorRoute editor
    readonly property string namePrefix: editor && editor.rowShape === EditorRoute.KeyValue
                                         ? "map" : "list"

    objectName: namePrefix + "EditView"
    title: editor ? editor.title : ""
    actions: !editor || editor.state === EditorRoute.Selecting ? []
             : editor.state === EditorRoute.Changed ? [resetAction, addAction] : [addAction]
    selectionActions: editor && editor.state === EditorRoute.Selecting
                      ? [deleteAction, selectAllAction] : []
    confirmAction: editor && editor.state === EditorRoute.Changed ? saveAction : null

    Connections {
        target: page.editor
        function onCloseRequested() { BaseNavigator.pop(page) }
    }

    IconButtonData {
        id: addAction
        glyph: "formPlus"
        tooltip: Texts.add
        onPressed: page.editor.add()
    }
    IconButtonData {
        id: resetAction
        glyph: "formReset"
        tooltip: Texts.reset
        onPressed: page.editor.reset()
    }
    IconButtonData {
        id: saveAction
        glyph: "check"
        tooltip: Texts.save
        onPressed: page.editor.save()
    }
    IconButtonData {
        id: deleteAction
        glyph: "formTrash"
        tooltip: Texts.delete_
        onPressed: page.editor.deleteSelected()
    }
    IconButtonData {
        id: selectAllAction
        glyph: "formSelectAll"
        tooltip: Texts.selectAll
        onPressed: page.editor.selectAll()
    }

    CommonPopScope {
        onPop: () => page.editor.back()
    }

    NullStatusSwitcher {
        id: body
        objectName: page.namePrefix + "EditBody"
        anchors.fill: parent
        empty: !page.editor || page.editor.count === 0
        emptyView: Component {
            NullStatus {
                illustration: NullStatusIllustration.Data
                title: Texts.noData
            }
        }

        ListEditRows {
            objectName: page.namePrefix + "EditList"
            anchors.fill: parent
            anchors.topMargin: body.FloatingBarScope.inset
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            editor: page.editor
        }
    }
}
