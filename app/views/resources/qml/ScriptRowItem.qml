import QtQuick
import Tarnwick.Ui
import Tarnwick.ViewKit
import Tarnwick.Views.Resources
import Tarnwick.Views.Shared

// One script: its label, "Local" or "Remote" with the host it comes from, and its last update,
// or a busy indicator while it downloads (its menu is empty then). A tap opens it in the editor.
ListPageRow {
    id: root

    required property string label
    required property string subtitle
    required property bool updating
    required property double timeMs
    required property ScriptsViewModel scriptsModel

    objectName: "script_" + key
    page: scriptsModel ? scriptsModel.list : null
    height: row.implicitHeight

    LastUpdateTimeText {
        id: age
        visible: false
        shortForm: true
        time: root.timeMs > 0 ? new Date(root.timeMs) : null
    }
    ListRow {
        id: row
        width: root.width
        title: root.label
        subtitle: root.subtitle
        sorting: root.sorting
        Accessible.name: root.label
        Accessible.description: root.subtitle
        trailing: Component {
            Item {
                implicitWidth: Math.max(24, stamp.implicitWidth)
                implicitHeight: 24
                CommonCircleLoading {
                    anchors.centerIn: parent
                    size: 24
                    opacity: root.updating ? 1 : 0 // qmllint disable compiler
                    Behavior on opacity { NumberAnimation { duration: root.MediaScope.disableAnimations ? 0 : 300 } } // qmllint disable compiler
                }
                AppText {
                    id: stamp
                    anchors.centerIn: parent
                    role: AppTextStyle.Caption1
                    color: Theme.colors.onSurfaceVariant
                    textFormat: Text.PlainText
                    opacity: root.updating ? 0 : 1 // qmllint disable compiler
                    text: age.text // qmllint disable compiler
                    Behavior on opacity { NumberAnimation { duration: root.MediaScope.disableAnimations ? 0 : 300 } } // qmllint disable compiler
                }
            }
        }
        onTapped: root.scriptsModel.tap(root.key)
    }
}
