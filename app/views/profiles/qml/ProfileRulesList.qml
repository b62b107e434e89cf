pragma ComponentBehavior: Bound
import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Profiles

// The profile's added rules as one group: tap or check to select, drag to reorder while nothing
// is selected; each step goes to the page's view model.
SortableList {
    id: rules

    required property ProfileStandardViewModel viewModel

    interactive: false
    grouped: true
    sorting: viewModel.selectedCount === 0
    source: viewModel.rules
    onReordered: function (from, to) { rules.viewModel.moveRule(from, to) }
    row: SortableRow {
        id: rule
        required property string key
        required property string text
        required property bool selected
        ListRow {
            width: rule.width
            action: ListAction.Toggle
            title: rule.text
            checked: rule.selected
            sortIndex: rule.index
            sorting: rule.sorting
            sortList: rule.list
            onToggled: rules.viewModel.toggleSelected(rule.key)
        }
    }
}
