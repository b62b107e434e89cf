import QtQuick
import Tarnwick.Ui
import Tarnwick.ViewKit
import Tarnwick.Views.Resources

// One User-Agent, or "Default": a check mark in its leading slot while it is the choice, the
// text in up to two lines and, for the user's texts, the pencil; a tap chooses it.
ListPageRow {
    id: root

    required property string text
    required property bool chosen
    required property bool isDefault
    required property UserAgentsViewModel vm

    objectName: root.isDefault ? "userAgentDefault" : "userAgent_" + key
    page: vm ? vm.list : null

    ListRow {
        width: root.width
        title: root.text
        selected: root.chosen
        sorting: root.sorting
        Accessible.name: root.text
        Accessible.checked: root.chosen
        leading: Component {
            Item {
                implicitWidth: 24
                implicitHeight: 24
                GlyphIcon {
                    anchors.centerIn: parent
                    visible: root.chosen // qmllint disable compiler
                    name: "check"
                    size: 20
                    color: Theme.colors.primary
                }
            }
        }
        trailing: root.isDefault ? null : editButton
        onTapped: root.vm.tap(root.key)
    }
    Component {
        id: editButton
        FormIconButton {
            objectName: "userAgentEdit_" + root.key // qmllint disable compiler
            glyph: "formPencil"
            iconSize: 20
            tooltip: Texts.edit
            onPressed: root.vm.editKey(root.key) // qmllint disable compiler
        }
    }
}
