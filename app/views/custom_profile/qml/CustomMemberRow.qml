import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.CustomProfile

// One member of the group under edit: remove, the title with its kind chip, the problem button
// when the member names nothing that exists, and up/down moves.
FormRow {
    id: root

    required property int index
    required property string key
    required property string name
    required property string subtitle
    required property string problem
    required property var model
    required property GroupEditorViewModel editor

    objectName: "groupMember_" + key
    title: root.model.title
    error: problem.length > 0
    leading: Component {
        EntryButton {
            objectName: "groupMemberRemove_" + root.key
            add: false
            Accessible.name: Texts.delete_ + " " + root.title
            onPressed: root.editor.removeMember(root.index)
        }
    }
    value: Component {
        Row {
            spacing: 4
            TonalChip {
                anchors.verticalCenter: parent.verticalCenter
                visible: root.subtitle.length > 0
                label: root.subtitle
            }
            InfoMessageButton {
                anchors.verticalCenter: parent.verticalCenter
                visible: root.problem.length > 0
                message: root.problem
            }
            FormIconButton {
                anchors.verticalCenter: parent.verticalCenter
                glyph: "chevronDown"
                iconSize: 16
                tooltip: Texts.sort
                enabled: root.index > 0
                rotation: 180
                onPressed: root.editor.moveMember(root.index, root.index - 1)
            }
        }
    }
}
