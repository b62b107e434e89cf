import QtQuick
import Tarnwick.Ui
import Tarnwick.ViewKit
import Tarnwick.Views.Resources

// One excluded SSID in up to two lines after the round checkbox; a tap edits it, or toggles it
// while something is selected.
ListPageRow {
    id: root

    required property string ssid
    required property bool selected
    required property OnDemandViewModel vm

    objectName: "ssid_" + key
    page: vm ? vm.list : null

    ListRow {
        width: root.width
        title: root.ssid
        selected: root.selected
        Accessible.name: root.ssid
        leading: Component {
            CommonCheckBox {
                objectName: "ssidCheck_" + root.key // qmllint disable compiler
                checked: root.selected // qmllint disable compiler
                onToggled: root.vm.list.toggle(root.key) // qmllint disable compiler
            }
        }
        onTapped: root.vm.tap(root.key)
    }
}
