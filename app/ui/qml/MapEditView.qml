import QtQuick
import Tarnwick.Ui

// The page that edits a whole map of texts through the entry form: add, edit by tapping, select
// to delete, reorder by dragging in sort mode, reset, save. Saving pops the entries in their order
// ([{ key, value }]; keys are unique because the form refuses taken ones); leaving without
// saving pops nothing.
CommonScaffold {
    id: page

    // The starting entries: [{ key, value }] in order, or an object of key => value.
    property var map: ({})
    property var titleOf: entry => entry.key
    property var subtitleOf: entry => entry.value
    property int keyLimit: 512
    property int valueLimit: 2048
    readonly property alias entriesState: editState
    // Set once Back has been answered, so the pop that follows is not asked again.
    property bool leaving: false

    function entriesOf(value) { // qmllint disable compiler
        if (value === null || value === undefined)
            return [] // qmllint disable compiler
        if (Array.isArray(value))
            return value.map(e => ({ key: String(e.key), value: String(e.value) }))
        return Object.keys(value).map(k => ({ key: k, value: String(value[k]) }))
    }

    function showEntryEditor(entry) { // qmllint disable compiler
        FormSheets.showMapEntryForm(page, entry === undefined ? null : entry,
                                    editState.idTexts(), page.keyLimit, page.title,
                                    page.valueLimit, returned => {
            if (!returned || returned.length === 0 || !page.visible)
                return
            if (entry)
                editState.replace(entry, returned)
            else
                editState.add(returned)
        })
    }
    function handleTap(entry) { // qmllint disable compiler
        if (editState.selecting)
            editState.toggle(editState.idOf(entry))
        else
            showEntryEditor(entry)
    }
    function handleDelete() {
        FormDialogs.showMessage(page, Texts.tip, Texts.deleteMultipTip(page.title), answer => {
            if (answer === true && page.visible)
                editState.deleteSelected()
        }, Texts.delete_, true)
    }
    function handleReset() {
        FormDialogs.showMessage(page, Texts.tip, Texts.resetPageChangesTip, answer => {
            if (answer === true && page.visible)
                editState.reset()
        }, Texts.reset, true)
    }
    function save() {
        page.leaving = true
        BaseNavigator.pop(page, editState.entries())
    }

    // Rows move in the bar's sort mode: a press on a row is its edit.
    sortable: !editState.selecting && editState.count >= 2
    actions: editState.selecting || page.sortMode ? []
             : editState.changed ? [resetAction, addAction] : [addAction]
    selectionActions: editState.selecting ? [deleteAction, selectAllAction] : []
    confirmAction: !editState.selecting && !page.sortMode && editState.changed ? saveAction : null

    EditViewState {
        id: editState
        idField: "key"
        initialEntries: page.entriesOf(page.map)
    }

    IconButtonData {
        id: addAction
        glyph: "formPlus"
        tooltip: Texts.add
        onPressed: page.showEntryEditor(null)
    }
    IconButtonData {
        id: resetAction
        glyph: "formReset"
        tooltip: Texts.reset
        onPressed: page.handleReset()
    }
    IconButtonData {
        id: saveAction
        glyph: "check"
        tooltip: Texts.save
        onPressed: page.save()
    }
    IconButtonData {
        id: deleteAction
        glyph: "formTrash"
        tooltip: Texts.delete_
        onPressed: page.handleDelete()
    }
    IconButtonData {
        id: selectAllAction
        glyph: "formSelectAll"
        tooltip: Texts.selectAll
        onPressed: editState.selectAll()
    }

    CommonPopScope {
        onPop: function (answer) {
            if (page.leaving)
                return true
            switch (editState.backAction()) {
            case EditViewState.ClearSelection:
                editState.clearSelection()
                return false
            case EditViewState.AskToSave:
                FormDialogs.showSaveChanges(page, result => {
                    if (result === true) {
                        page.leaving = true
                        answer(false)
                        BaseNavigator.pop(page, editState.entries())
                    } else if (result === false) {
                        page.leaving = true
                        answer(true)
                    } else {
                        answer(false)
                    }
                })
                return undefined
            }
            return true
        }
    }

    NullStatusSwitcher {
        id: body
        objectName: "mapEditBody"
        anchors.fill: parent
        empty: editState.count === 0
        emptyView: Component {
            NullStatus {
                illustration: NullStatusIllustration.Data
                title: Texts.noData
            }
        }

        SortableList {
            id: list
            objectName: "mapEditList"
            anchors.fill: parent
            anchors.topMargin: body.FloatingBarScope.inset
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            grouped: true
            source: editState.rows
            sorting: page.sortMode
            onReordered: (from, to) => editState.reorder(from, to)
            row: Component {
                ListRow {
                    id: row
                    // The row's roles: key, entry, id, selected.
                    property var modelData
                    property int index
                    readonly property var entry: modelData ? modelData.entry : undefined // qmllint disable compiler
                    readonly property bool chosen: modelData ? modelData.selected : false // qmllint disable compiler
                    objectName: entry ? "mapEditRow_" + entry.key : "" // qmllint disable compiler
                    title: entry ? String(page.titleOf(entry)) : "" // qmllint disable compiler
                    subtitle: entry ? String(page.subtitleOf(entry)) : "" // qmllint disable compiler
                    selected: chosen
                    sortIndex: index
                    leading: Component {
                        CommonCheckBox {
                            objectName: row.entry ? "mapEditCheck_" + row.entry.key : "" // qmllint disable compiler
                            checked: row.chosen // qmllint disable compiler
                            onToggled: editState.toggle(row.modelData.id) // qmllint disable compiler
                        }
                    }
                    onTapped: page.handleTap(entry) // qmllint disable compiler
                }
            }
        }
    }
}
