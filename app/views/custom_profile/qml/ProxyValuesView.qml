import QtQuick
import Tarnwick.Ui
import Tarnwick.ViewKit
import Tarnwick.Views.CustomProfile

// A custom proxy's value list or entry map on the list page; the page model writes every change
// into the edited proxy.
ListPage {
    id: valuesPage
    objectName: "proxyValuesPage"

    property ProxyValuesPage values: null

    list: values ? values.list : null
    // Made by the list: the page's ids come through a context the compiler does not resolve.
    row: ProxyValueRowItem {
        values: valuesPage.values // qmllint disable compiler
    }
}
