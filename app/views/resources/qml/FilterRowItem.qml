import QtQuick
import Tarnwick.Ui
import Tarnwick.ViewKit
import Tarnwick.Views.Resources

// One filter: its label over its expression, and the round checkbox; a tap edits it, or toggles
// it while something is selected.
ListPageRow {
    id: root

    required property string label
    required property string regex
    required property bool selected
    required property FiltersViewModel vm

    objectName: "filter_" + key
    page: vm ? vm.list : null

    ListRow {
        width: root.width
        title: root.label
        subtitle: root.regex
        selected: root.selected
        sorting: root.sorting
        Accessible.name: root.label
        Accessible.description: root.regex
        trailing: Component {
            CommonCheckBox {
                objectName: "filterCheck_" + root.key // qmllint disable compiler
                checked: root.selected // qmllint disable compiler
                onToggled: root.vm.list.toggle(root.key) // qmllint disable compiler
            }
        }
        onTapped: root.vm.tap(root.key)
    }
}
