import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Resources
import Tarnwick.Views.Shared

// One resource: its title, its age ("Unknown" when none is known), and at the end a spinner
// while it updates or its size in a chip; a tap edits a geo file's address, the context menu
// syncs, edits and copies the link.
ContextMenuRegion {
    id: root

    required property string key
    required property string title
    required property string link
    required property string sizeText
    required property double timeMs
    required property bool loading
    required property bool updating
    required property bool editable
    required property ResourcesViewModel vm

    objectName: "resource_" + key
    width: parent ? parent.width : 0
    // Sync only while not updating, Edit for a geo file whose address is known, Copy link where
    // there is a link (an editable row always has one).
    items: root.updating ? (root.editable ? [editItem, copyItem] : root.link ? [copyItem] : [])
                         : (root.editable ? [syncItem, editItem, copyItem]
                                          : root.link ? [syncItem, copyItem] : [syncItem])

    CommonPopupMenuItem {
        id: syncItem
        objectName: "resourceSync"
        label: Texts.sync
        icon: "profilesUpdate"
        onPressed: root.vm.sync(root.key)
    }
    CommonPopupMenuItem {
        id: editItem
        objectName: "resourceEdit"
        label: Texts.edit
        icon: "formPencil"
        onPressed: root.vm.edit(root.key)
    }
    CommonPopupMenuItem {
        id: copyItem
        objectName: "resourceCopyLink"
        label: Texts.copyLink
        icon: "profilesLink"
        onPressed: root.vm.copyLink(root.key)
    }

    ListRow {
        width: root.width
        title: root.title
        subtitle: root.timeMs > 0 || root.loading ? age.text : Texts.unknown
        Accessible.name: root.title
        Accessible.description: subtitle
        onTapped: root.vm.edit(root.key)

        LastUpdateTimeText {
            id: age
            visible: false
            time: root.timeMs > 0 ? new Date(root.timeMs) : null
        }

        trailing: Component {
            Item {
                implicitWidth: Math.max(spinner.width, chip.visible ? chip.implicitWidth : 0)
                implicitHeight: 24
                CommonCircleLoading {
                    id: spinner
                    anchors.centerIn: parent
                    size: 24
                    opacity: root.updating ? 1 : 0 // qmllint disable compiler
                    Behavior on opacity { NumberAnimation { duration: root.MediaScope.disableAnimations ? 0 : 300 } } // qmllint disable compiler
                }
                TonalChip {
                    id: chip
                    anchors.centerIn: parent
                    visible: root.sizeText.length > 0 // qmllint disable compiler
                    label: root.sizeText // qmllint disable compiler
                    opacity: root.updating ? 0 : 1 // qmllint disable compiler
                    Behavior on opacity { NumberAnimation { duration: root.MediaScope.disableAnimations ? 0 : 300 } } // qmllint disable compiler
                }
            }
        }
    }
}
