import QtQuick
import Tarnwick.Ui
import Tarnwick.Gallery

// Menus and dialogs: a menu with a ticked row, a section and an open sub-menu, a menu with a
// destructive row, and alerts with two and with three actions.
Column {
    id: column

    spacing: 20

    // The root level's row at `index` in a menu, for opening its sub-menu here.
    function rowOf(item, index) {
        for (let i = 0; i < item.children.length; ++i) {
            const child = item.children[i]
            if (child.levelIndex === 0 && child.index === index && child.item !== undefined)
                return child
            const found = rowOf(child, index)
            if (found) return found
        }
        return null
    }

    GallerySection {
        title: "Popup menu with an open sub-menu"
        Item {
            width: parent.width
            height: 300
            CommonPopupMenu {
                id: nested
                x: column.LayoutMirroring.enabled ? 0 : parent.width - width
                width: implicitWidth
                height: implicitHeight
                CommonPopupMenuItem { label: "Sort by name"; checked: true; onPressed: {} }
                CommonPopupMenuItem { label: "Sort by delay"; onPressed: {} }
                CommonPopupMenuItem {
                    label: "Share"
                    CommonPopupMenuItem { label: "Copy link"; onPressed: {} }
                    CommonPopupMenuItem { label: "Show QR code"; subtitle: "For a phone"; onPressed: {} }
                }
                CommonPopupMenuItem {
                    label: "Delete"
                    destructive: true
                    section: PopupMenuSection { title: "Danger" }
                    onPressed: {}
                }
            }
            // Opens the sub-menu of the third row once the menu is laid out.
            Timer {
                interval: 1
                running: true
                onTriggered: nested.controller.activate(2, column.rowOf(nested, 2))
            }
        }
    }

    GallerySection {
        title: "Popup menu"
        Row {
            spacing: 16
            CommonPopupMenu {
                width: implicitWidth
                height: implicitHeight
                CommonPopupMenuItem { label: "Edit"; onPressed: {} }
                CommonPopupMenuItem { label: "Update"; onPressed: {} }
                CommonPopupMenuItem { label: "Disabled row" }
                CommonPopupMenuItem { label: "Delete"; destructive: true; onPressed: {} }
            }
        }
    }

    GallerySection {
        title: "Alerts"
        Flow {
            width: parent.width
            spacing: 16
            CommonDialog {
                width: implicitWidth
                height: implicitHeight
                title: "Tip"
                AppText {
                    width: parent.width
                    role: AppTextStyle.Subheadline
                    color: Theme.colors.onSurfaceVariant
                    wrapMode: Text.Wrap
                    text: "The cache is corrupted. Clear it?"
                }
                actions: [
                    AlertAction { text: "Cancel" },
                    AlertAction { text: "Confirm" }
                ]
            }
            CommonDialog {
                width: implicitWidth
                height: implicitHeight
                title: "Delete profile"
                destructive: true
                AppText {
                    width: parent.width
                    role: AppTextStyle.Subheadline
                    color: Theme.colors.onSurfaceVariant
                    wrapMode: Text.Wrap
                    text: "Are you sure you want to delete this profile?"
                }
                actions: [
                    AlertAction { text: "Cancel" },
                    AlertAction { text: "Keep a copy" },
                    AlertAction { text: "Delete" }
                ]
            }
        }
    }
}
