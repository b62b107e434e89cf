import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Shared

// Where view requests for the pages of its table turn into pages and sheets, opened from `from`
// (this item's place unless given): a page is pushed, a sheet opens as a form sheet up to 0.8 of
// the height, an extension as a side sheet on a wide window (a page on a compact one), a side
// sheet as one on a wide window (a bottom sheet on a compact one, at the page's one stop when it
// has one). A page opened with the rectangle of the element it came from grows out of it on a
// compact window. The route's close finishes the request with what the view answered. An inactive
// host leaves the requests to the others.
Item {
    id: host
    objectName: "viewRequestHost"
    visible: false

    property PageTable table: null
    property bool active: true
    property Item from: host

    // The route options that grow a compact page out of the element it came from, if any.
    function sourceOptions(request: ViewRequest): var {
        if (!request.hasSource)
            return {}
        const options = { closedRect: request.sourceRect, closedRadius: request.sourceRadius }
        if (request.sourceColor.valid)
            options.closedColor = request.sourceColor
        return options
    }

    ViewRequestHostModel {
        table: host.table
        active: host.active
        onPageRequested: function (request, page) { BaseNavigator.push(host.from, page, { request: request }, () => request.finish(), host.sourceOptions(request)) }
        onSheetRequested: function (request, sheet) { Sheets.showFormSheet(host.from, sheet, { request: request }, { detents: [0.8] }, () => request.finish()) }
        onSideSheetRequested: function (request, sheet) { Sheets.showSheet(host.from, sheet, { request: request }, request.sheetStop > 0 ? { detents: [request.sheetStop] } : {}, () => request.finish()) }
        onExtendRequested: function (request, page) { Sheets.showExtend(host.from, page, { request: request }, Object.assign({ forceFull: request.forceFull }, host.sourceOptions(request)), () => request.finish()) }
    }
}
