import QtQuick
import Tarnwick.Ui
import Tarnwick.ViewKit

// The list page over a view model's ListPageModel: the caller's rows as one group, the add
// action (or its menu with the caller's items and "Quick edit"), a drag to reorder (held rows, or
// the sort mode where rows have menus), select and delete, the app-bar search. The model decides
// every step; `row` is a ListPageRow that declares a required property per role it shows.
CommonScaffold {
    id: root

    required property ListPageModel list
    property Component row
    // The empty state's picture.
    property int illustration: NullStatusIllustration.Data

    title: list.title
    sortable: list.offersSortMode
    actions: list.selecting || list.addHasMenu ? [] : [addAction]
    actionWidgets: list.selecting || !list.addHasMenu ? [] : [addMenuButton]
    selectionActions: list.selecting ? [deleteAction, selectAllAction] : []
    searchState: list.searchable ? searchData : null

    AppBarSearchState {
        id: searchData
        onSearch: query => root.list.search(query)
    }
    IconButtonData {
        id: addAction
        objectName: "listPageAdd"
        glyph: "formPlus"
        tooltip: Texts.add
        onPressed: root.list.add()
    }
    IconButtonData {
        id: deleteAction
        objectName: "listPageDelete"
        glyph: "formTrash"
        tooltip: Texts.delete_
        enabled: root.list.shownSelectedCount > 0
        onPressed: root.list.deleteSelected()
    }
    IconButtonData {
        id: selectAllAction
        objectName: "listPageSelectAll"
        glyph: "formSelectAll"
        tooltip: Texts.selectAll
        onPressed: root.list.selectAll()
    }
    Component {
        id: addMenuButton
        ContextMenuRegion {
            id: addMenu
            objectName: "listPageAddMenu"
            // Made by the bar's Loader: the page comes through an id the compiler does not resolve.
            items: root.list.addMenu(addMenu) // qmllint disable compiler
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

    NullStatusSwitcher {
        id: status
        objectName: "listPageBody"
        width: parent ? parent.width : 0
        height: parent ? parent.height : 0
        loading: root.list.loading
        loadingView: Component {
            CommonCircleLoading {
                anchors.centerIn: parent
            }
        }
        empty: !root.list.loading && root.list.shownCount === 0
        filtered: root.list.searching
        emptyView: Component {
            NullStatus {
                illustration: root.illustration // qmllint disable compiler
                title: root.list.emptyText // qmllint disable compiler
            }
        }

        SortableList {
            id: rows
            objectName: "listPageList"
            anchors.fill: parent
            anchors.topMargin: status.FloatingBarScope.inset
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            bottomMargin: 24
            grouped: true
            source: root.list.rows
            // Rows without menus are held to drag; with menus they drag in the sort mode.
            holdToDrag: !root.list.hasRowMenu && !root.list.searching && !root.list.selecting
            sorting: root.list.hasRowMenu && root.sortMode && !root.list.searching
            onReordered: (from, to) => root.list.reorder(from, to)
            row: root.row
        }
    }
}
