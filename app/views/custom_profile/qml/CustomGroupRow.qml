import QtQuick
import Tarnwick.Ui
import Tarnwick.ViewKit
import Tarnwick.Views.CustomProfile

// One proxy group of the list: its icon or monogram, name and type, the issue button and the
// round checkbox; a tap edits it, or toggles it while something is selected. In sort mode a
// held row is dragged to its new place, and its handle moves it with the keys.
SortableRow {
    id: root

    required property string key
    required property string name
    required property string type
    required property string icon
    required property string issues
    required property bool selected
    required property int count
    required property ProxyGroupsSectionModel sectionModel
    required property real extent

    objectName: "customGroup_" + name

    ContextMenuRegion {
        id: menu
        x: 16
        width: root.width - 32
        height: root.extent
        enabled: !!root.sectionModel && !root.sectionModel.selecting
        sorting: root.sorting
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
            sortIndex: root.index
            sorting: root.sorting
            sortList: root.list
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
