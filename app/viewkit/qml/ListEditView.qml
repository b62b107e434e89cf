import QtQuick
import Tarnwick.Ui
import Tarnwick.ViewKit

// The editor page of a list of texts over its C++ editor: add, edit by tapping, select to
// delete, reorder by dragging in sort mode, reset, save. The editor decides every step and how
// the page ends (its owner hears saved or cancelled); this page forwards taps and goes when asked.
CommonScaffold {
    id: page

    required property ListEditor editor

    objectName: "listEditView"
    title: editor.title
    sortable: editor.state !== ListEditor.Selecting && editor.count >= 2
    actions: editor.state === ListEditor.Selecting || page.sortMode ? []
             : editor.state === ListEditor.Changed ? [resetAction, addAction] : [addAction]
    selectionActions: editor.state === ListEditor.Selecting ? [deleteAction, selectAllAction] : []
    confirmAction: editor.state === ListEditor.Changed && !page.sortMode ? saveAction : null

    Component.onCompleted: editor.entryDialog = entryDialog

    Connections {
        target: page.editor
        function onCloseRequested() { BaseNavigator.pop(page) }
    }

    Component {
        id: entryDialog
        EntryDialog {}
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
        objectName: "listEditBody"
        anchors.fill: parent
        empty: page.editor.count === 0
        emptyView: Component {
            NullStatus {
                illustration: NullStatusIllustration.Data
                title: Texts.noData
            }
        }

        SortableList {
            objectName: "listEditList"
            anchors.fill: parent
            anchors.topMargin: body.FloatingBarScope.inset
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            grouped: true
            source: page.editor.rows
            sorting: page.sortMode
            onReordered: (from, to) => page.editor.reorder(from, to)
            row: Component {
                ListEditRow {
                    editor: page.editor // qmllint disable compiler
                }
            }
        }
    }
}
