import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Shared

// Where C++ view requests for the pages of its table turn into pages and sheets, opened from
// this item's place: a page is pushed, a sheet opens as a form sheet up to 0.8 of the height, a
// side sheet on a wide window; the route's result finishes the request.
Item {
    id: host
    objectName: "viewRequestHost"
    visible: false

    property PageTable table: null

    ViewRequestHostModel {
        table: host.table
        onPageRequested: function (request, page, properties) { BaseNavigator.push(host, page, properties, function (result) { request.finish(result) }) }
        onSheetRequested: function (request, sheet, properties) { Sheets.showFormSheet(host, sheet, properties, { detents: [0.8] }, function (result) { request.finish(result) }) }
        onExtendRequested: function (request, page, properties) { Sheets.showExtend(host, page, properties, {}, function (result) { request.finish(result) }) }
    }
}
