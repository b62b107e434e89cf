import QtQuick
import Tarnwick.Ui
import Tarnwick.ViewKit
import Tarnwick.Views.CustomProfile

// One proxy group of the list: its icon or monogram, name and type, the issue button and the
// round checkbox; a tap edits it, or toggles it while something is selected.
Item {
    id: root

    required property int index
    required property string key
    required property string name
    required property string type
    required property string icon
    required property string issues
    required property bool selected
    required property int count
    required property ProxyGroupsSectionModel sectionModel

    objectName: "customGroup_" + name

    ContextMenuRegion {
        id: menu
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        enabled: !!root.sectionModel && !root.sectionModel.selecting
        items: [
            CommonPopupMenuItem {
                objectName: "customGroupCopy"
                label: Texts.copy
                icon: "document"
                onPressed: root.sectionModel.duplicate(root.key)
            },
            CommonPopupMenuItem {
                objectName: "customGroupDelete"
                label: Texts.delete_
                icon: "formTrash"
                destructive: true
                onPressed: root.sectionModel.deleteOne(root.key)
            }
        ]
        ListRow {
            id: row
            anchors.fill: parent
            ItemPositionProvider.position: ListRules.positionAt(root.index, root.count)
            title: root.name
            subtitle: root.type
            error: root.issues.length > 0
            selected: root.selected
            Accessible.name: root.name
            // The group's icon through the icon cache (remote ones too), its monogram otherwise.
            leading: Component {
                TargetIcon {
                    icon: root.icon // qmllint disable compiler
                    name: root.name // qmllint disable compiler
                    size: 32
                }
            }
            trailing: Component {
                Row {
                    spacing: 8
                    InfoMessageButton {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: root.issues.length > 0 // qmllint disable compiler
                        message: root.issues // qmllint disable compiler
                    }
                    // Sort mode moves a row one place up or down.
                    FormIconButton {
                        objectName: "customGroupUp_" + root.name // qmllint disable compiler
                        anchors.verticalCenter: parent.verticalCenter
                        visible: !!root.sectionModel && root.sectionModel.sorting // qmllint disable compiler
                        enabled: root.index > 0 // qmllint disable compiler
                        glyph: "chevronDown"
                        rotation: 180
                        iconSize: 16
                        tooltip: Texts.sort
                        onPressed: root.sectionModel.move(root.index, root.index - 1) // qmllint disable compiler
                    }
                    FormIconButton {
                        objectName: "customGroupDown_" + root.name // qmllint disable compiler
                        anchors.verticalCenter: parent.verticalCenter
                        visible: !!root.sectionModel && root.sectionModel.sorting // qmllint disable compiler
                        enabled: root.index < root.count - 1 // qmllint disable compiler
                        glyph: "chevronDown"
                        iconSize: 16
                        tooltip: Texts.sort
                        onPressed: root.sectionModel.move(root.index, root.index + 1) // qmllint disable compiler
                    }
                    CommonCheckBox {
                        objectName: "customGroupCheck_" + root.name // qmllint disable compiler
                        anchors.verticalCenter: parent.verticalCenter
                        checked: root.selected // qmllint disable compiler
                        Accessible.name: root.name // qmllint disable compiler
                        onToggled: root.sectionModel.toggle(root.key) // qmllint disable compiler
                    }
                }
            }
            onTapped: root.sectionModel.tap(root.key)
        }
    }
}
