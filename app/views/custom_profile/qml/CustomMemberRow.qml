import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.CustomProfile

// One member of the group under edit: remove, the title with its kind chip, the problem button
// when the member names nothing that exists, and the move up. Its corners follow its place among
// `count` rows (the members and the add row after them).
Item {
    id: root

    required property int index
    required property string key
    required property string title
    required property string subtitle
    required property string problem
    required property GroupEditorViewModel editor
    required property int count

    objectName: "groupMember_" + key
    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    FormRow {
        id: row
        anchors.fill: parent
        ItemPositionProvider.position: ListRules.positionAt(root.index, root.count)
        title: root.title
        error: root.problem.length > 0
        leading: Component {
            EntryButton {
                objectName: "groupMemberRemove_" + root.key // qmllint disable compiler
                add: false
                Accessible.name: Texts.delete_ + " " + root.title // qmllint disable compiler
                onPressed: root.editor.removeMember(root.index) // qmllint disable compiler
            }
        }
        value: Component {
            Row {
                spacing: 4
                TonalChip {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.subtitle.length > 0 // qmllint disable compiler
                    label: root.subtitle // qmllint disable compiler
                }
                InfoMessageButton {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.problem.length > 0 // qmllint disable compiler
                    message: root.problem // qmllint disable compiler
                }
                FormIconButton {
                    anchors.verticalCenter: parent.verticalCenter
                    glyph: "chevronDown"
                    iconSize: 16
                    tooltip: Texts.sort
                    enabled: root.index > 0 // qmllint disable compiler
                    rotation: 180
                    onPressed: root.editor.moveMember(root.index, root.index - 1) // qmllint disable compiler
                }
            }
        }
    }
}
