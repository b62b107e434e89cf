pragma ComponentBehavior: Bound
import QtQuick
import Tarnwick.Ui
import Tarnwick.ViewKit

// One row of a ListPage: its content (the caller's, at the row's width) inside the row's context
// menu, which holds the caller's items for this entry while nothing is selected and the rows are
// not being sorted.
SortableRow {
    id: row

    required property string key
    // The page's model, set by the caller's row component.
    property ListPageModel page: null
    default property alias rowContent: region.data

    content: ContextMenuRegion {
        id: region
        width: row.width
        sorting: row.sorting
        // The menu's rows are made in C++, a list type 6.4's compiler cannot resolve.
        items: row.page !== null && row.page.hasRowMenu && !row.page.selecting && !row.sorting
               ? row.page.rowMenu(row.key, region) : [] // qmllint disable compiler
    }
}
