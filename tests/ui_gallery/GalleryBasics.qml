import QtQuick
import Tarnwick.Ui
import Tarnwick.Gallery

// The first components: colour roles, surfaces, text styles, shapes, focus and scopes.
Column {
    id: column

    property bool focusDemo: false
    readonly property var levelNames: ["page", "card", "block", "inset"]
    readonly property var positionNames: ["start", "middle", "end", "startAndEnd"]
    readonly property var roleNames: ["display", "largeTitle", "title1", "pageTitle", "title2",
        "title3", "headline", "body", "callout", "subheadline", "footnote", "caption1", "caption2"]

    spacing: 20

    GallerySection {
        title: "Colour roles"
        Flow {
            width: parent.width
            spacing: 6
            Repeater {
                model: ["primary", "onPrimary", "primaryContainer", "onPrimaryContainer",
                    "secondary", "secondaryContainer", "tertiary", "tertiaryContainer",
                    "error", "errorContainer", "outline", "outlineVariant", "success",
                    "warning", "destructive", "surface", "surfaceContainer",
                    "surfaceContainerHighest", "inverseSurface", "inversePrimary"]
                delegate: RoundedShape {
                    required property string modelData
                    width: 104
                    height: 44
                    radius: 10
                    color: Theme.colors[modelData]
                    borderColor: Theme.colors.outlineVariant
                    borderWidth: 1
                    mirrored: LayoutMirroring.enabled
                    Column {
                        anchors.centerIn: parent
                        AppText {
                            anchors.horizontalCenter: parent.horizontalCenter
                            role: AppTextStyle.Caption2
                            text: modelData
                            color: parent.parent.color.hslLightness > 0.55 ? "black" : "white"
                        }
                        AppText {
                            anchors.horizontalCenter: parent.horizontalCenter
                            role: AppTextStyle.Caption2
                            text: Theme.colors.hex(parent.parent.color)
                            color: parent.parent.color.hslLightness > 0.55 ? "black" : "white"
                        }
                    }
                }
            }
        }
        Row {
            spacing: 8
            Repeater {
                model: [-1, 0, 99, 100, 250, 251]
                delegate: AppText {
                    required property int modelData
                    role: AppTextStyle.Footnote
                    emphasized: true
                    text: modelData + " ms"
                    color: Theme.colors.delayColor(modelData)
                }
            }
        }
    }

    GallerySection {
        title: "Surface levels (nested panels, then elevated)"
        Row {
            spacing: 12
            Repeater {
                model: 2
                delegate: Item {
                    required property int index
                    width: ladder.width
                    height: ladder.height
                    Theme.elevate: index === 1
                    SurfacePanel {
                        id: ladder
                        Column {
                            spacing: 8
                            AppText {
                                role: AppTextStyle.Caption1
                                text: column.levelNames[SurfaceScope.level]
                                      + (Theme.isInElevated ? " (elevated)" : "")
                            }
                            SurfacePanel {
                                Column {
                                    spacing: 8
                                    AppText {
                                        role: AppTextStyle.Caption1
                                        text: column.levelNames[SurfaceScope.level]
                                    }
                                    SurfacePanel {
                                        Column {
                                            spacing: 8
                                            AppText {
                                                role: AppTextStyle.Caption1
                                                text: column.levelNames[SurfaceScope.level]
                                            }
                                            SurfacePanel {
                                                AppText {
                                                    role: AppTextStyle.Caption1
                                                    text: column.levelNames[SurfaceScope.level]
                                                }
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    GallerySection {
        title: "Type ramp at text scales 0.8, 1.0, 1.4"
        Flow {
            width: parent.width
            spacing: 16
            Repeater {
                model: [0.8, 1.0, 1.4]
                delegate: Column {
                    required property real modelData
                    MediaScope.textScale: modelData
                    spacing: 2
                    AppText {
                        role: AppTextStyle.Footnote
                        color: Theme.colors.primary
                        text: "× " + modelData + " · rows " + GalleryThemes.measure(Theme.theme, modelData).listRowHeight.toFixed(1)
                              + " / " + GalleryThemes.measure(Theme.theme, modelData).listTwoLineRowHeight.toFixed(1)
                    }
                    Repeater {
                        model: modelData === 1.0 ? column.roleNames.length : 4
                        delegate: AppText {
                            required property int index
                            readonly property int pick: modelData === 1.0 ? index : [1, 6, 7, 12][index]
                            role: pick
                            text: column.roleNames[pick]
                        }
                    }
                }
            }
        }
    }

    GallerySection {
        title: "Shapes, input border and focus ring"
        Flow {
            width: parent.width
            spacing: 12
            Repeater {
                model: [0, 8, 16, 34, 1000]
                delegate: RoundedShape {
                    required property real modelData
                    width: 72
                    height: 48
                    radius: modelData
                    color: Theme.colors.primaryContainer
                    mirrored: LayoutMirroring.enabled
                    AppText {
                        anchors.centerIn: parent
                        role: AppTextStyle.Caption1
                        text: "r " + parent.radius
                        color: Theme.colors.onPrimaryContainer
                    }
                }
            }
            RoundedShape {
                width: 96
                height: 48
                topLeftRadius: 28
                topRightRadius: 28
                color: Theme.colors.secondaryContainer
                mirrored: LayoutMirroring.enabled
            }
            RoundedShape {
                width: 96
                height: 48
                topLeftRadius: 24
                bottomRightRadius: 4
                color: Theme.colors.tertiaryContainer
                mirrored: LayoutMirroring.enabled
            }
            InputBorderShape {
                width: 180
                height: 52
                color: Theme.colors.primary
                borderWidth: 2
                radius: Theme.theme.inputRadius
                gapStart: LayoutMirroring.enabled ? width - 16 : 16
                gapExtent: 40
                gapPercentage: 1
                mirrored: LayoutMirroring.enabled
                AppText {
                    x: LayoutMirroring.enabled ? parent.width - 16 - 40 : 16
                    y: -height / 2
                    width: 40
                    role: AppTextStyle.Caption1
                    text: "Label"
                    color: Theme.colors.primary
                }
            }
            InputBorderShape {
                width: 120
                height: 52
                color: Theme.colors.outline
                radius: Theme.theme.inputRadius
                mirrored: LayoutMirroring.enabled
            }
            RoundedShape {
                id: filled
                width: 110
                height: 40
                radius: Theme.theme.pillRadius
                color: Theme.colors.primary
                focus: column.focusDemo
                activeFocusOnTab: true
                FocusRing {
                    anchors.fill: parent
                    anchors.margins: -4
                    radius: parent.radius
                    standsOff: true
                    color: Theme.colors.primary
                }
                AppText {
                    anchors.centerIn: parent
                    role: AppTextStyle.Subheadline
                    emphasized: true
                    text: parent.activeFocus ? "focused" : "filled"
                    color: Theme.colors.onPrimary
                }
            }
            RoundedShape {
                width: 110
                height: 40
                radius: Theme.theme.pillRadius
                color: Theme.colors.surfaceContainerHighest
                activeFocusOnTab: true
                FocusRing {
                    x: -4
                    y: -4
                    width: parent.width + 8
                    height: parent.height + 8
                    radius: parent.radius
                    color: Theme.colors.primary
                }
                AppText {
                    anchors.centerIn: parent
                    role: AppTextStyle.Subheadline
                    text: "text button"
                    color: Theme.colors.primary
                }
            }
        }
    }

    GallerySection {
        title: "Scopes at nested depths"
        Column {
            id: depth1
            width: parent.width
            spacing: 4
            ItemPositionProvider.position: ItemPosition.Start
            PageActivityScope.active: false
            BottomInsetScope.inset: 24
            SheetProvider.type: SheetType.BottomSheet
            AppText {
                role: AppTextStyle.Footnote
                text: "1 · position " + column.positionNames[ItemPositionProvider.position]
                      + " · active " + PageActivityScope.active
                      + " · bottom " + LayoutContext.bottomInset
                      + " · compact sheet " + LayoutContext.isInCompactSheet
                      + " · bar " + LayoutContext.appBarInset
                      + " · content " + LayoutContext.contentTopPadding
            }
            Column {
                x: 16
                width: parent.width - 16
                spacing: 4
                ItemPositionProvider.position: ItemPosition.Middle
                SheetProvider.type: SheetType.SideSheet
                AppText {
                    role: AppTextStyle.Footnote
                    text: "2 · position " + column.positionNames[ItemPositionProvider.position]
                          + " · active " + PageActivityScope.active
                          + " · compact sheet " + LayoutContext.isInCompactSheet
                          + " · bar " + LayoutContext.appBarInset
                          + " · content " + LayoutContext.contentTopPadding
                }
                Column {
                    x: 16
                    width: parent.width - 16
                    spacing: 4
                    PageActivityScope.active: true
                    FloatingBarScope.inset: 80
                    TopInsetScope.inset: 10
                    MediaScope.textScale: 0.8
                    AppText {
                        role: AppTextStyle.Footnote
                        text: "3 · position " + column.positionNames[ItemPositionProvider.position]
                              + " · active " + PageActivityScope.active
                              + " · bar " + LayoutContext.appBarInset
                              + " · sections " + LayoutContext.sectionsTopPadding
                              + " · header pad " + LayoutContext.listHeaderPadding.y.toFixed(1)
                    }
                    AppText {
                        role: AppTextStyle.Footnote
                        text: "view " + ViewScope.size.width + "×" + ViewScope.size.height
                              + " · mobile " + ViewScope.isMobile
                              + " · controls " + ViewScope.windowControls.width + "×" + ViewScope.windowControls.height
                    }
                }
            }
        }
    }
}
