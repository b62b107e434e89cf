import QtQuick
import Tarnwick.Views.Monitoring
import Tarnwick.Views.Shared

// The exit-address sheet the home and service pages open for a probe key, from where this host
// sits: inside an open sheet as its next page, elsewhere as a new sheet.
SheetPageHost {
    objectName: "exitIpSheetHost"
    table: PageTable {
        PageEntry {
            page: PageId.ExitIp
            ExitIpSheet {}
        }
    }
}
