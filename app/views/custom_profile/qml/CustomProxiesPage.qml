import QtQuick
import Tarnwick.Ui
import Tarnwick.ViewKit
import Tarnwick.Views.CustomProfile
import Tarnwick.Views.Shared

// The custom proxy pool on the list page: every step is the view model's.
ListPage {
    id: poolPage
    objectName: "customProxiesPage"

    property ViewRequest request: null
    readonly property alias model: vm
    readonly property real proxyHeight: bodyProbe.height + subProbe.height + 14

    list: vm.list
    // Made by the list: the page's ids come through a context the compiler does not resolve.
    row: CustomProxyRow {
        poolModel: vm // qmllint disable compiler
        rowHeight: poolPage.proxyHeight // qmllint disable compiler
    }

    ProxyPoolViewModel {
        id: vm
    }
    AppText {
        id: bodyProbe
        visible: false
        role: AppTextStyle.Body
        text: "X"
    }
    AppText {
        id: subProbe
        visible: false
        role: AppTextStyle.Subheadline
        text: "X"
    }
}
