import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Shared

// Where C++ view requests turn into pages and sheets, opened from this item's place: a page is
// pushed, a sheet opens as a form sheet up to 0.8 of the height; the route's result finishes the
// request.
Item {
    id: host
    objectName: "viewRequestHost"
    visible: false

    property ViewRequestViews views: null

    ViewRequestHostModel {
        views: host.views
        onPageRequested: function (request, page) { BaseNavigator.push(host, page, { request: request }, function (result) { request.finish(result) }) }
        onSheetRequested: function (request, sheet) { Sheets.showFormSheet(host, sheet, { request: request }, { detents: [0.8] }, function (result) { request.finish(result) }) }
    }
}
