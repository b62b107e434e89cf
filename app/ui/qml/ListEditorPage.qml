import QtQuick
import Tarnwick.Ui

// The one page for editing an ordered list: grouped rows from the caller, the add action (or an
// add menu with the caller's items and quick edit), reordering by drag, selecting several rows
// to delete them after a question, an optional search and per-row context menus. It owns no
// data: entries come from `itemsReader`, every change goes back through the signals.
CommonScaffold {
    id: root

    // () => the entries in display order, or null while they load.
    property var itemsReader: null
    // One row; it gets (when it declares them) entry, index, selecting, selected and toggle.
    property Component rowBuilder: null
    property bool hasQuickEdit: false
    // Extra add-menu entries after "Add": [{ label, onPressed }].
    property var addMenuItems: []
    property string emptyText
    // A fixed row height, or 0 to measure rows.
    property real rowHeight: 0
    property var keyOf: entry => entry
    // entry => [texts]; null: no search.
    property var searchTermsOf: null
    // entry => [{ label, destructive, onPressed }]; null: no row menus and no sort mode.
    property var rowMenu: null

    // The caller's entries: the rows drawn are the selection's keyed model of them.
    readonly property var items: itemsReader ? itemsReader.call(root) : null
    readonly property bool loading: selection.loading
    property string query
    readonly property bool filtering: selection.searching
    readonly property alias selection: selection
    readonly property bool selecting: selection.selecting
    readonly property bool offersSortMode: rowMenu !== null && !loading && selection.count >= 2

    signal add()
    signal quickEdit()
    signal reorder(int from, int to)
    signal deleteKeys(var keys)

    function handleSelectAll() {
        selection.selectAll()
    }

    function handleDelete() {
        FormDialogs.showMessage(root, Texts.tip, Texts.deleteMultipTip(root.title), answer => {
            if (answer !== true || !root.visible)
                return
            root.deleteKeys(selection.takeForDelete())
        }, Texts.delete_, true)
    }

    implicitWidth: 440
    implicitHeight: 720

    // The add action: a plain button, or a button opening the add menu.
    readonly property bool addHasMenu: root.hasQuickEdit || root.addMenuItems.length > 0 // qmllint disable compiler
    sortable: !root.selecting && root.offersSortMode && !root.filtering
    actions: root.selecting || root.addHasMenu ? [] : [addAction]
    actionWidgets: root.selecting || !root.addHasMenu ? [] : [addMenuButton]
    selectionActions: root.selecting ? [deleteAction, selectAllAction] : []
    searchState: root.searchTermsOf !== null ? searchData : null

    AppBarSearchState {
        id: searchData
        onSearch: q => root.query = q
    }
    IconButtonData {
        id: addAction
        objectName: "listEditorAdd"
        glyph: "formPlus"
        tooltip: Texts.add
        onPressed: root.add()
    }
    IconButtonData {
        id: deleteAction
        glyph: "formTrash"
        tooltip: Texts.delete_
        enabled: selection.shownSelectedCount > 0
        onPressed: root.handleDelete()
    }
    IconButtonData {
        id: selectAllAction
        glyph: "formSelectAll"
        tooltip: Texts.selectAll
        onPressed: root.handleSelectAll()
    }
    Component {
        id: addMenuButton
        ContextMenuRegion {
            id: addMenu
            objectName: "listEditorAddMenu"
            items: root.menuItems(root.addMenuRecords, addMenu) // qmllint disable compiler
            IconButtonData {
                id: menuAction
                glyph: "formPlus"
                tooltip: Texts.add
                onPressed: addMenu.openAtRow()
            }
            AppBarActionButton {
                barAction: menuAction
            }
        }
    }

    ListEditorSelection {
        id: selection
        entries: root.items
        keyOf: root.keyOf
        searchTermsOf: root.searchTermsOf
        query: root.query
    }

    Component {
        id: menuItem
        CommonPopupMenuItem {}
    }
    // Menu rows from { label, destructive, onPressed } records, owned by `owner`.
    function menuItems(records, owner) { // qmllint disable compiler
        return records.map(r => { // qmllint disable compiler
            const item = menuItem.createObject(owner, {
                label: r.label || "",
                destructive: !!r.destructive
            })
            if (typeof r.onPressed === "function")
                item.pressed.connect(r.onPressed)
            return item
        })
    }
    readonly property var addMenuRecords: [
        { label: Texts.add, onPressed: () => root.add() },
        ...(root.addMenuItems || []), // qmllint disable compiler
        ...(root.hasQuickEdit ? [{ label: Texts.quickEdit, onPressed: () => root.quickEdit() }]
                              : [])
    ]

    NullStatusSwitcher {
        id: status
        width: parent ? parent.width : 0
        height: parent ? parent.height : 0
        loading: root.loading
        loadingView: Component {
            CommonCircleLoading {
                anchors.centerIn: parent
            }
        }
        empty: !root.loading && selection.shownCount === 0
        filtered: root.filtering
        emptyView: Component {
            NullStatus {
                illustration: NullStatusIllustration.Data
                title: root.emptyText // qmllint disable compiler
            }
        }

        SortableList {
            id: list
            objectName: "listEditorList"
            anchors.fill: parent
            anchors.topMargin: status.FloatingBarScope.inset
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            grouped: true
            source: selection.rows
            sorting: !root.filtering && !root.selecting && (root.rowMenu === null || root.sortMode)
            onReordered: (from, to) => {
                if (from !== to)
                    root.reorder(from, to)
            }
            row: Component {
                Item {
                    id: slot
                    // The row's roles: key, entry, id (the entry's key as given) and selected.
                    property var modelData
                    property int index
                    property bool sorting
                    property var sortList
                    readonly property var entry: modelData ? modelData.entry : undefined // qmllint disable compiler
                    readonly property var entryKey: modelData ? modelData.id : undefined // qmllint disable compiler
                    readonly property bool entrySelected: modelData ? modelData.selected : false // qmllint disable compiler
                    width: parent ? parent.width : 0
                    height: root.rowHeight > 0 ? root.rowHeight : rowLoader.implicitHeight // qmllint disable compiler

                    ContextMenuRegion {
                        id: menu
                        width: slot.width
                        height: slot.height
                        sorting: slot.sorting && root.sortMode // qmllint disable compiler
                        items: root.rowMenu !== null && !root.selecting && !root.sortMode // qmllint disable compiler
                               && slot.entry !== undefined
                               ? root.menuItems(root.rowMenu(slot.entry), slot) : []
                        Loader {
                            id: rowLoader
                            width: slot.width
                            sourceComponent: root.rowBuilder // qmllint disable compiler
                            onLoaded: { // qmllint disable compiler
                                const it = item
                                if ("entry" in it) it.entry = Qt.binding(() => slot.entry)
                                if ("index" in it) it.index = Qt.binding(() => slot.index)
                                if ("selecting" in it)
                                    it.selecting = Qt.binding(() => root.selecting)
                                if ("selected" in it)
                                    it.selected = Qt.binding(() => slot.entrySelected)
                                if ("toggle" in it) it.toggle = () => selection.toggle(slot.entryKey)
                                // Handles only in the sort mode: without row menus a row stays
                                // a plain, tappable row that a long press picks up.
                                if ("sorting" in it)
                                    it.sorting = Qt.binding(() => slot.sorting && root.sortMode)
                                if ("sortIndex" in it) it.sortIndex = Qt.binding(() => slot.index)
                                if ("sortList" in it) it.sortList = slot.sortList
                            }
                        }
                    }
                }
            }
        }
    }
}
