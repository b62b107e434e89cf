import QtQuick
import QtQuick.Controls
import Tarnwick.Ui
import Tarnwick.Views.Shared

// One cell of the profiles grid: the profile's name, usage or kind, expiry and age, the current
// mark, and the context menu of its operations (none while it updates).
ContextMenuRegion {
    id: root

    // The roles of ProfilesViewModel.cards.
    required property string key
    required property string label
    required property string subtitle
    required property string type
    required property bool selected
    required property bool updating
    required property var expireTime
    required property var updatedAt
    required property int groupsCount
    required property string groupsCompact
    required property string groupsTip

    signal select()
    signal edit()
    signal rename()
    signal extend()
    signal preview()
    signal sync()
    signal copyLink()
    signal showQr()
    signal exportFile()
    signal remove()

    // The row's place in the grid's model: -1 once the row is gone. The grid may keep a card
    // whose row was deleted (Qt 6.4 neither pools nor destroys it under reuse), and a pooled
    // card waits for a new row: either still holds the roles of the row it showed, so it takes no
    // name, input or accessible role until a row is shown in it again.
    required property int index
    property bool pooled: false
    readonly property bool showsRow: index >= 0 && !pooled

    objectName: showsRow ? "profileCard_" + key : ""
    enabled: showsRow
    Accessible.ignored: !showsRow
    items: updating ? [] : type === "custom" ? customItems
                                              : type === "url" ? urlItems : fileItems

    property list<CommonPopupMenuItem> fileItems: [
        CommonPopupMenuItem { label: Texts.edit; icon: "formPencil"; onPressed: root.edit() },
        CommonPopupMenuItem { label: Texts.extend; icon: "profilesExtend"; onPressed: root.extend() },
        CommonPopupMenuItem {
            label: Texts.more
            CommonPopupMenuItem {
                label: Texts.runtimeConfig; icon: "profilesRuntime"; onPressed: root.preview()
            }
            CommonPopupMenuItem {
                label: Texts.exportFile; icon: "profilesExport"; onPressed: root.exportFile()
            }
        },
        CommonPopupMenuItem {
            label: Texts.delete_; icon: "profilesDelete"; destructive: true; onPressed: root.remove()
        }
    ]
    property list<CommonPopupMenuItem> urlItems: [
        CommonPopupMenuItem { label: Texts.edit; icon: "formPencil"; onPressed: root.edit() },
        CommonPopupMenuItem { label: Texts.extend; icon: "profilesExtend"; onPressed: root.extend() },
        CommonPopupMenuItem { label: Texts.sync; icon: "profilesUpdate"; onPressed: root.sync() },
        CommonPopupMenuItem {
            label: Texts.more
            CommonPopupMenuItem {
                label: Texts.runtimeConfig; icon: "profilesRuntime"; onPressed: root.preview()
            }
            CommonPopupMenuItem {
                label: Texts.copyLink; icon: "profilesLink"; onPressed: root.copyLink()
            }
            CommonPopupMenuItem { label: Texts.qrcode; icon: "profilesQr"; onPressed: root.showQr() }
            CommonPopupMenuItem {
                label: Texts.exportFile; icon: "profilesExport"; onPressed: root.exportFile()
            }
        },
        CommonPopupMenuItem {
            label: Texts.delete_; icon: "profilesDelete"; destructive: true; onPressed: root.remove()
        }
    ]
    property list<CommonPopupMenuItem> customItems: [
        CommonPopupMenuItem { label: Texts.edit; icon: "formPencil"; onPressed: root.edit() },
        CommonPopupMenuItem {
            id: customRename; label: Texts.rename; icon: "formPencil"; onPressed: root.rename()
        },
        CommonPopupMenuItem {
            id: customRuntime
            label: Texts.runtimeConfig; icon: "profilesRuntime"; onPressed: root.preview()
        },
        CommonPopupMenuItem {
            id: customDelete
            label: Texts.delete_; icon: "profilesDelete"; destructive: true; onPressed: root.remove()
        }
    ]
    // Until the custom-profile editor is built its cards offer no Edit.

    CommonCard {
        id: surface
        width: root.width
        height: root.height
        radius: 24
        selected: root.selected
        activeFocusOnTab: true
        Accessible.name: root.label
        Accessible.description: root.subtitle
        onActivated: root.select()

        Item {
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16

            Column {
                id: titleBlock
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - trailingRow.width - 8
                spacing: 4
                ChipTitle {
                    id: title
                    objectName: "profileTitle"
                    width: parent.width
                    role: AppTextStyle.Headline
                    emphasized: true
                    title: root.label
                    expireTime: root.expireTime ?? null
                }
                AppText {
                    objectName: "profileSubtitle"
                    width: parent.width
                    role: AppTextStyle.Footnote
                    color: Theme.colors.onSurfaceVariant
                    opacity: 0.8
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    text: root.subtitle
                }
            }

            Row {
                id: trailingRow
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8

                TonalChip {
                    objectName: "profileGroupsCount"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.type === "custom" && root.groupsCount >= 0
                    label: root.groupsCompact
                    textColor: Theme.colors.primary
                    backgroundColor: Qt.rgba(Theme.colors.primary.r, Theme.colors.primary.g, Theme.colors.primary.b, 0.15)
                    HoverHandler {
                        id: chipHover
                    }
                    ToolTip.visible: chipHover.hovered && ToolTip.text !== ""
                    ToolTip.text: root.groupsTip
                }
                Item {
                    visible: root.type !== "custom"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.max(spinner.width, age.implicitWidth)
                    height: Math.max(spinner.height, age.implicitHeight)
                    CommonCircleLoading {
                        id: spinner
                        objectName: "profileSpinner"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        size: 24
                        opacity: root.updating ? 1 : 0
                        visible: opacity > 0
                        Behavior on opacity {
                            NumberAnimation { duration: root.MediaScope.disableAnimations ? 0 : 300 }
                        }
                    }
                    LastUpdateTimeText {
                        id: age
                        objectName: "profileAge"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        role: AppTextStyle.Footnote
                        color: Theme.colors.onSurfaceVariant
                        opacity: root.updating ? 0 : 0.8
                        visible: opacity > 0
                        time: root.updatedAt ?? null
                        shortForm: true
                        Behavior on opacity {
                            NumberAnimation { duration: root.MediaScope.disableAnimations ? 0 : 300 }
                        }
                    }
                }
                SelectionBadge {
                    objectName: "profileSelectedBadge"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.selected
                    size: 24
                }
            }
        }
    }
}
