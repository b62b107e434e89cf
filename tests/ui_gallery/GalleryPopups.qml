import QtQuick
import Tarnwick.Ui
import Tarnwick.Gallery

// Menus and dialogs: a menu with a ticked row, a section and an open sub-menu, a menu with a
// destructive row, alerts with two and with three actions, and a menu and an alert on glass over
// a backdrop (refracted on the GPU, frosted on the software renderer).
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

    GallerySection {
        title: "On glass (scope and host)"
        Item {
            width: parent.width
            height: glassRow.implicitHeight + 40
            LiquidGlassScope.enabled: true
            LiquidGlassHost {
                anchors.fill: parent
                backdrop: art
                Rectangle {
                    id: art
                    anchors.fill: parent
                    radius: 12
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: "#12876C" }
                        GradientStop { position: 0.5; color: "#D9B25F" }
                        GradientStop { position: 1; color: "#6750A4" }
                    }
                    Repeater {
                        model: 10
                        Rectangle {
                            required property int index
                            x: (index * 83) % Math.max(1, art.width - 40)
                            y: 10 + (index * 53) % Math.max(1, art.height - 40)
                            width: 30; height: 30
                            radius: index % 2 ? 15 : 4
                            color: ["#FF5E5E", "#FFFFFF", "#202020", "#3D7BFF"][index % 4]
                        }
                    }
                }
                Flow {
                    id: glassRow
                    x: 20; y: 20
                    width: parent.width - 40
                    spacing: 16
                    CommonPopupMenu {
                        width: implicitWidth
                        height: implicitHeight
                        CommonPopupMenuItem { label: "Edit"; onPressed: {} }
                        CommonPopupMenuItem { label: "Update"; onPressed: {} }
                        CommonPopupMenuItem { label: "Delete"; destructive: true; onPressed: {} }
                    }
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
                }
            }
        }
    }
}
