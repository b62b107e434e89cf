import QtQuick
import Tarnwick.Ui
import Tarnwick.ViewKit
import Tarnwick.Views.Resources
import Tarnwick.Views.Shared

// The User-Agent page on the list page: "Default", then the user's texts with the chosen one
// checked; the view model decides every step.
ListPage {
    id: page
    objectName: "userAgentsPage"

    property ViewRequest request: null
    readonly property alias model: pageModel

    list: pageModel.list
    // Made by the list: the page's ids come through a context the compiler does not resolve.
    row: UserAgentRowItem {
        vm: pageModel // qmllint disable compiler
    }

    UserAgentsViewModel {
        id: pageModel
    }
}
