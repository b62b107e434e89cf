import QtQuick
import Tarnwick.Ui
import Tarnwick.ViewKit
import Tarnwick.Views.CustomProfile
import Tarnwick.Views.Editor
import Tarnwick.Views.Shared

// The rules of one custom profile on the list page: every step is the view model's.
ListPage {
    id: rulesPage
    objectName: "customRulesPage"

    property string profileId
    property ViewRequest request: null
    readonly property alias model: vm
    // One line of the body text and one of the subheadline, and 14: never measured per row.
    readonly property real ruleHeight: vm.rowHeight(bodyProbe.height, subProbe.height)

    list: vm.list
    // Made by the list: the page's ids come through a context the compiler does not resolve.
    row: CustomRuleRow {
        rulesModel: vm // qmllint disable compiler
        rowHeight: rulesPage.ruleHeight // qmllint disable compiler
    }

    CustomRulesViewModel {
        id: vm
        profileId: rulesPage.profileId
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
    // Opens the configuration editor that the quick edit asks for.
    EditorHost {}
}
