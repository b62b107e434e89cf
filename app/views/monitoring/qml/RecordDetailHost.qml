import QtQuick
import Tarnwick.Views.Monitoring
import Tarnwick.Views.Shared

// The details sheet a monitoring page's view model opens for one of its rows.
SheetPageHost {
    objectName: "recordDetailHost"
    table: PageTable {
        PageEntry {
            page: PageId.RecordDetail
            RecordDetailPage {}
        }
    }
}
