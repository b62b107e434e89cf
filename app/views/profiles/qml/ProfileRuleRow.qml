import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Profiles

// One added rule of the standard extension: its line, the round check box that selects it, a
// tap that edits it (or selects while something is), and its handle while sorting.
SortableRow {
    id: rule

    required property string key
    required property string text
    required property bool selected
    property ProfileStandardViewModel viewModel: null

    ListRow {
        width: rule.width
        title: rule.text
        selected: rule.selected
        sortIndex: rule.index
        sorting: rule.sorting
        sortList: rule.list
        onTapped: rule.viewModel.tapRule(rule.key)
        trailing: Component {
            CommonCheckBox {
                objectName: "profileRuleCheck_" + rule.key // qmllint disable compiler
                checked: rule.selected // qmllint disable compiler
                onToggled: rule.viewModel.toggleSelected(rule.key) // qmllint disable compiler
            }
        }
    }
}
