import QtQuick
import Tarnwick.Ui
import Tarnwick.ViewKit
import Tarnwick.Views.Resources
import Tarnwick.Views.Shared

// The rule providers on the list page: the add menu writes one from scratch or imports it, a
// row's menu edits, previews, fetches, renames and deletes; every step is the view model's.
ListPage {
    id: page
    objectName: "ruleProvidersPage"

    property ViewRequest request: null
    readonly property alias model: pageModel

    list: pageModel.list
    isLoading: pageModel.busy
    illustration: NullStatusIllustration.Rules
    // Made by the list: the page's ids come through a context the compiler does not resolve.
    row: RuleProviderRowItem {
        vm: pageModel // qmllint disable compiler
    }

    RuleProvidersViewModel {
        id: pageModel
    }
}
