pragma ComponentBehavior: Bound
import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Profiles

// The profile's added rules as one group: check to select, tap to edit (or to select while
// something is), drag to reorder while nothing is selected; each step goes to the page's view
// model.
SortableList {
    id: rules

    required property ProfileStandardViewModel viewModel

    interactive: false
    grouped: true
    sorting: viewModel.selectedCount === 0
    source: viewModel.rules
    onReordered: function (from, to) { rules.viewModel.moveRule(from, to) }
    row: ProfileRuleRow {
        viewModel: rules.viewModel
    }
}
