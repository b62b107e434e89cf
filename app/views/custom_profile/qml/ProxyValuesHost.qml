import QtQuick
import Tarnwick.Views.CustomProfile
import Tarnwick.Views.Shared

// The pages the proxy editor opens from its sheet: a setting's value list or entry map, pushed on
// the sheet's own navigator, each working on the page model its request carries.
ViewRequestHost {
    objectName: "proxyValuesHost"
    table: PageTable {
        PageEntry {
            page: PageId.CustomProxyValues
            ProxyValuesView {
                property ViewRequest request: null
                values: request ? request.model as ProxyValuesPage : null
            }
        }
    }
}
