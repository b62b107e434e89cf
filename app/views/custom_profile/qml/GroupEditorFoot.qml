import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.CustomProfile

// The group editor's rows below its members: Add nodes, the last row of the members' group, the
// options, and Delete for a stored group.
Column {
    id: root

    required property GroupEditorViewModel editor
    required property int memberCount

    signal addNodes()

    FormRow {
        id: addRow
        objectName: "groupAddNodes"
        width: root.width
        ItemPositionProvider.position: ListRules.positionAt(root.memberCount, root.memberCount + 1)
        title: Texts.addNodes
        titleColor: Theme.colors.primary
        tappable: true
        leading: Component {
            EntryButton {
                add: true
                Accessible.name: Texts.addNodes
                onPressed: addRow.tap() // qmllint disable compiler
            }
        }
        onTap: root.addNodes()
    }
    GroupOptionsSection {
        width: root.width
        editor: root.editor
    }
    ListSection {
        width: root.width
        title: Texts.action
        visible: !root.editor.isNew
        FormRow {
            objectName: "groupDelete"
            title: Texts.delete_
            titleColor: Theme.colors.error
            tappable: true
            onTap: root.editor.askDelete()
        }
    }
}
