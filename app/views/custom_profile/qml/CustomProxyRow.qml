import QtQuick
import Tarnwick.Ui
import Tarnwick.ViewKit
import Tarnwick.Views.CustomProfile

// One proxy of the pool: its name and type, the info button while it has issues and the round
// checkbox; a tap edits the proxy, or toggles it while something is selected.
ListPageRow {
    id: root

    required property string name
    required property string type
    required property bool invalid
    required property bool selected
    required property ProxyPoolViewModel poolModel
    property real rowHeight: 0

    objectName: "customProxy_" + key
    page: poolModel ? poolModel.list : null
    height: rowHeight

    ListRow {
        width: root.width
        height: root.rowHeight
        title: root.name
        subtitle: root.type
        // The row's height is fixed: a long name ends in an ellipsis.
        titleLines: 1
        subtitleLines: 1
        error: root.invalid
        selected: root.selected
        sorting: root.sorting
        Accessible.name: root.name + " " + root.type
        trailing: Component {
            Row {
                spacing: 8
                FormIconButton {
                    objectName: "customProxyInfo_" + root.key // qmllint disable compiler
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.invalid // qmllint disable compiler
                    glyph: "formInfo"
                    iconSize: 16
                    color: Theme.colors.error
                    tooltip: Texts.tip
                    onPressed: root.poolModel.showInfo(root.key) // qmllint disable compiler
                }
                CommonCheckBox {
                    objectName: "customProxyCheck_" + root.key // qmllint disable compiler
                    anchors.verticalCenter: parent.verticalCenter
                    checked: root.selected // qmllint disable compiler
                    onToggled: root.poolModel.list.toggle(root.key) // qmllint disable compiler
                }
            }
        }
        onTapped: root.poolModel.tap(root.key)
    }
}
