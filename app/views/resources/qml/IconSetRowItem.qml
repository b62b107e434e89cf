import QtQuick
import Tarnwick.Ui
import Tarnwick.ViewKit
import Tarnwick.Views.Resources
import Tarnwick.Views.Shared

// One icon set: its cover, its name with the icon count, remote or local, and a chevron; a tap
// previews it; its menu syncs a remote set, edits the options and deletes.
SortableRow {
    id: root

    required property string key
    required property string name
    required property string cover
    required property string iconCount
    required property bool remote
    required property int count
    required property IconSetsViewModel setsModel

    objectName: "iconSet_" + name

    ContextMenuRegion {
        width: root.width
        height: row.implicitHeight
        enabled: !root.sorting
        items: root.remote ? [syncItem, optionsItem, deleteItem] : [optionsItem, deleteItem]
        CommonPopupMenuItem {
            id: syncItem
            objectName: "iconSetSync"
            label: Texts.sync
            icon: "profilesUpdate"
            onPressed: root.setsModel.sync(root.key)
        }
        CommonPopupMenuItem {
            id: optionsItem
            objectName: "iconSetOptions"
            label: Texts.options
            icon: "settings"
            onPressed: root.setsModel.editOptions(root.key)
        }
        CommonPopupMenuItem {
            id: deleteItem
            objectName: "iconSetDelete"
            label: Texts.delete_
            icon: "formTrash"
            destructive: true
            onPressed: root.setsModel.remove(root.key)
        }
        ListRow {
            id: row
            width: root.width
            ItemPositionProvider.position: ListRules.positionAt(root.index, root.count)
            title: root.name
            subtitle: root.remote ? Texts.remote : Texts.local
            sortIndex: root.index
            sorting: root.sorting
            sortList: root.list
            Accessible.name: root.name
            leading: Component {
                TargetIcon {
                    icon: root.cover // qmllint disable compiler
                    size: 32
                }
            }
            trailing: Component {
                Row {
                    spacing: 8
                    TonalChip {
                        anchors.verticalCenter: parent.verticalCenter
                        label: root.iconCount // qmllint disable compiler
                    }
                    GlyphIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "chevronForward"
                        size: 16
                        color: Theme.colors.onSurfaceVariant
                    }
                }
            }
            onTapped: root.setsModel.preview(root.key)
        }
    }
}
