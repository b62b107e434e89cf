import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Monitoring
import Tarnwick.Views.Shared

// Where requests for the pages of its table open from this item's place: inside the sheet it sits
// in as that sheet's next page, elsewhere as a new sheet; the route's result finishes the request.
Item {
    id: host
    visible: false

    property PageTable table: null

    SheetPageHostModel {
        table: host.table
        onPageRequested: (request, page) => Sheets.showInSheet(host, page, { request: request }, () => request.finish())
    }
}
