import QtQuick
import Tarnwick.Ui
import Tarnwick.ViewKit
import Tarnwick.Views.Resources
import Tarnwick.Views.Shared

// One rule provider: its label with its kind in a chip after it, over "Remote" or "Local", then
// the age of its file and the round checkbox; a tap edits or previews it, or toggles it while
// selecting.
ListPageRow {
    id: root

    required property string label
    required property string behavior
    required property string kind
    required property double timeMs
    required property bool selected
    required property RuleProvidersViewModel vm

    objectName: "ruleProvider_" + key
    page: vm ? vm.list : null

    ListRow {
        width: root.width
        title: root.label
        subtitle: root.kind
        selected: root.selected
        sorting: root.sorting
        Accessible.name: root.label + " " + root.behavior
        Accessible.description: root.kind
        titleContent: Component {
            ChipTitle {
                objectName: "ruleProviderTitle_" + root.key // qmllint disable compiler
                title: root.label // qmllint disable compiler
                label: root.behavior // qmllint disable compiler
            }
        }
        trailing: Component {
            Row {
                spacing: 8
                LastUpdateTimeText {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.timeMs > 0 // qmllint disable compiler
                    role: AppTextStyle.Caption1
                    color: Theme.colors.onSurfaceVariant
                    shortForm: true
                    time: root.timeMs > 0 ? new Date(root.timeMs) : null // qmllint disable compiler
                }
                CommonCheckBox {
                    objectName: "ruleProviderCheck_" + root.key // qmllint disable compiler
                    anchors.verticalCenter: parent.verticalCenter
                    checked: root.selected // qmllint disable compiler
                    onToggled: root.vm.list.toggle(root.key) // qmllint disable compiler
                }
            }
        }
        onTapped: root.vm.tap(root.key)
    }
}
