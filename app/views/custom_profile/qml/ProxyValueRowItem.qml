import QtQuick
import Tarnwick.Ui
import Tarnwick.ViewKit
import Tarnwick.Views.CustomProfile

// One value, or one entry's key with its value beside it, and the round checkbox while
// selecting; a tap edits it, or toggles it while something is selected.
ListPageRow {
    id: root

    required property string title
    required property string value
    required property bool selected
    required property bool selecting
    required property ProxyValuesPage values

    objectName: "proxyValue_" + key
    page: values ? values.list : null
    height: row.implicitHeight

    ListRow {
        id: row
        width: root.width
        title: root.title
        selected: root.selected
        sorting: root.sorting
        Accessible.name: root.value.length > 0 ? root.title + " " + root.value : root.title
        trailing: Component {
            Row {
                spacing: 8
                AppText {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, root.width * 0.45) // qmllint disable compiler
                    visible: root.value.length > 0 // qmllint disable compiler
                    role: AppTextStyle.Body
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Theme.colors.onSurfaceVariant
                    text: root.value // qmllint disable compiler
                }
                CommonCheckBox {
                    objectName: "proxyValueCheck_" + root.key // qmllint disable compiler
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.selecting // qmllint disable compiler
                    checked: root.selected // qmllint disable compiler
                    onToggled: root.values.list.toggle(root.key) // qmllint disable compiler
                }
            }
        }
        onTapped: root.values.tap(root.key)
    }
}
