import QtQuick
import Tarnwick.Ui
import Tarnwick.ViewKit
import Tarnwick.Views.Resources
import Tarnwick.Views.Shared

// The filters on the list page: search, select and delete, drag; a tap opens the filter form.
ListPage {
    id: page
    objectName: "filtersPage"

    property ViewRequest request: null
    readonly property alias model: pageModel

    list: pageModel.list
    // Made by the list: the page's ids come through a context the compiler does not resolve.
    row: FilterRowItem {
        vm: pageModel // qmllint disable compiler
    }

    FiltersViewModel {
        id: pageModel
    }
}
