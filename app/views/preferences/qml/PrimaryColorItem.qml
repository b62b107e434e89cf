import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Preferences

// The theme colour: the swatches (following the system, then the listed colours, then add), a
// menu on each colour to edit or delete it, the reset while anything differs from the defaults,
// and the colour style.
Column {
    id: root

    // Null for a moment as the page goes (its rows outlive it), so every binding guards it.
    required property ThemeViewModel model

    width: parent ? parent.width : implicitWidth

    InfoHeader {
        width: root.width
        label: Texts.themeColor
        glyph: "themePalette"
        ResetButton {
            objectName: "colorReset"
            visible: root.model ? !root.model.colorsDefault : false
            onClicked: root.model.resetColors()
        }
    }
    Item {
        width: root.width
        height: blocks.height + 8
        Column {
            id: blocks
            x: 16
            y: 8
            width: parent.width - 32
            spacing: 8
            Item {
                id: card
                objectName: "swatchCard"
                width: blocks.width
                height: swatches.height + 20
                SurfaceScope.raised: true
                RoundedShape {
                    anchors.fill: parent
                    radius: 24
                    color: Theme.colors.surfaceColor(card.SurfaceScope.level)
                }
                Flow {
                    id: swatches
                    x: 10
                    y: 10
                    width: card.width - 20
                    spacing: root.model ? root.model.swatchGap(width) : 0
                    Repeater {
                        model: root.model ? root.model.swatches : null
                        ContextMenuRegion {
                            id: region
                            required property string key
                            required property string fill
                            required property string label
                            required property bool selected
                            required property bool followSystem
                            required property bool lightFill
                            items: region.followSystem ? [] : [editItem, deleteItem]
                            CommonPopupMenuItem {
                                id: editItem
                                label: Texts.edit
                                icon: "formPencil"
                                onPressed: root.model.editSwatch(region.key) // qmllint disable compiler
                            }
                            CommonPopupMenuItem {
                                id: deleteItem
                                label: Texts.delete_
                                icon: "formTrash"
                                destructive: true
                                onPressed: root.model.deleteSwatch(region.key) // qmllint disable compiler
                            }
                            ColorSwatch {
                                objectName: "swatch_" + region.key
                                fill: region.fill
                                label: region.label
                                selected: region.selected
                                followSystem: region.followSystem
                                lightFill: region.lightFill
                                onTapped: root.model.selectSwatch(region.key) // qmllint disable compiler
                            }
                        }
                    }
                    Item {
                        objectName: "addColor"
                        visible: root.model ? root.model.canAddColor : false
                        width: 44
                        height: 44
                        Accessible.role: Accessible.Button
                        Accessible.name: Texts.add
                        Accessible.onPressAction: root.model.addColor()
                        Rectangle {
                            anchors.centerIn: parent
                            width: 32
                            height: 32
                            radius: 16
                            color: Theme.colors.surfaceColor(card.SurfaceScope.raisedLevel)
                            GlyphIcon {
                                anchors.centerIn: parent
                                name: "themePlus"
                                size: 20
                                color: Theme.colors.onSurfaceVariant
                            }
                        }
                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: root.model.addColor()
                        }
                    }
                }
            }
            Column {
                id: styleGroup
                width: blocks.width
                onChildrenChanged: ListRules.place(styleGroup, 0)
                Component.onCompleted: ListRules.place(styleGroup, 0)
                ListRow {
                    objectName: "colorStyleRow"
                    action: ListAction.Options
                    title: Texts.colorStyle
                    trailing: Component {
                        ScaffoldTitleMenu {
                            objectName: "colorStyleMenu"
                            title: root.model ? root.model.colorStyles[root.model.colorStyle] ?? "" : "" // qmllint disable compiler
                            small: true
                            role: AppTextStyle.Subheadline
                            maxWidth: 200
                            placement: PopupPlacement.OverAnchorEnd
                            menuItems: styleItems.items // qmllint disable compiler
                        }
                    }
                }
            }
        }
    }
    Item {
        id: styleItems
        visible: false
        property list<CommonPopupMenuItem> items: [
            CommonPopupMenuItem {
                label: root.model ? root.model.colorStyles[0] ?? "" : ""
                checked: root.model ? root.model.colorStyle === 0 : false
                onPressed: root.model.setColorStyle(0)
            },
            CommonPopupMenuItem {
                label: root.model ? root.model.colorStyles[1] ?? "" : ""
                checked: root.model ? root.model.colorStyle === 1 : false
                onPressed: root.model.setColorStyle(1)
            },
            CommonPopupMenuItem {
                label: root.model ? root.model.colorStyles[2] ?? "" : ""
                checked: root.model ? root.model.colorStyle === 2 : false
                onPressed: root.model.setColorStyle(2)
            },
            CommonPopupMenuItem {
                label: root.model ? root.model.colorStyles[3] ?? "" : ""
                checked: root.model ? root.model.colorStyle === 3 : false
                onPressed: root.model.setColorStyle(3)
            }
        ]
    }
}
