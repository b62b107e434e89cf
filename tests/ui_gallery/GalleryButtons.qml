import QtQuick
import Tarnwick.Ui
import Tarnwick.Gallery

// Tonal buttons in their four sizes, dense and standard buttons, the more-actions row, button
// groups with the hover mark, goo pills and the switch.
Column {
    id: column

    property bool switchA: true
    property bool switchB: false
    readonly property var sizes: [TonalButtonSize.Bar, TonalButtonSize.Docked,
        TonalButtonSize.Section, TonalButtonSize.Compact]
    readonly property var sizeNames: ["bar 44", "docked 48", "section 36", "compact 32"]

    spacing: 20

    GallerySection {
        title: "Tonal buttons (bar, docked, section, compact; disabled last)"
        Row {
            spacing: 10
            Repeater {
                model: 4
                delegate: TonalButton {
                    required property int index
                    size: column.sizes[index]
                    glyph: index % 2 === 0 ? "check" : ""
                    text: column.sizeNames[index]
                }
            }
            TonalButton {
                text: "Disabled"
                enabled: false
            }
        }
    }

    GallerySection {
        title: "Icon buttons under a tonal theme (the third selected)"
        Row {
            spacing: 10
            TonalButtonTheme.size: TonalButtonSize.Bar
            Repeater {
                model: ["search", "check", "shield", "list"]
                delegate: ElasticPress {
                    required property string modelData
                    required property int index
                    implicitWidth: icon.implicitWidth
                    implicitHeight: icon.implicitHeight
                    TonalIconButton {
                        id: icon
                        glyph: modelData
                        text: modelData
                        selected: index === 2
                    }
                }
            }
        }
    }

    GallerySection {
        title: "Dense and standard (32, 44)"
        Row {
            spacing: 10
            CommonMinFilledButtonTheme {
                anchors.verticalCenter: parent.verticalCenter
                TonalFilledButton { text: "Dense" }
            }
            TonalFilledButton {
                anchors.verticalCenter: parent.verticalCenter
                text: "Standard"
            }
            CommonMinIconButtonTheme {
                anchors.verticalCenter: parent.verticalCenter
                TonalIconButton { glyph: "more"; text: "More" }
            }
            TonalIconButton {
                anchors.verticalCenter: parent.verticalCenter
                glyph: "more"
                text: "More"
            }
        }
    }

    GallerySection {
        title: "Button groups (one swells alone)"
        Row {
            spacing: 16
            TonalButtonGroup {
                size: TonalButtonSize.Section
                TonalIconButton { glyph: "search"; text: "Search" }
                TonalIconButton { glyph: "check"; text: "Add" }
                TonalIconButton { glyph: "list"; text: "More" }
            }
            TonalButtonGroup {
                size: TonalButtonSize.Bar
                TonalFilledButton { text: "Cancel" }
                TonalFilledButton { text: "Done" }
            }
            TonalButtonGroup {
                TonalIconButton { glyph: "shield"; text: "Settings" }
            }
        }
    }

    GallerySection {
        title: "Goo surface: pills melt into one outline"
        GooSurface {
            width: 320
            height: 60
            fill: Theme.colors.surfaceColor(Theme.dark ? SurfaceLevel.Block : SurfaceLevel.Card)
            shadows: DockMetrics.dockShadows(Theme.colors)
            Row {
                anchors.verticalCenter: parent.verticalCenter
                x: 8
                spacing: 4
                ElasticPress {
                    implicitWidth: 44
                    implicitHeight: 44
                    TonalIconButton { glyph: "search"; text: "Search" }
                }
                ElasticPress {
                    implicitWidth: 44
                    implicitHeight: 44
                    TonalIconButton { glyph: "check"; text: "Add" }
                }
                Item { width: 24; height: 1 }
                ElasticPress {
                    implicitWidth: 44
                    implicitHeight: 44
                    TonalIconButton { glyph: "list"; text: "More" }
                }
            }
        }
    }

    GallerySection {
        title: "More actions"
        MoreActionButton {
            width: Math.min(column.width, 420)
            title: "Profile overrides"
        }
    }

    GallerySection {
        title: "Switch (on, off, disabled on, disabled off)"
        Row {
            spacing: 12
            CommonSwitch {
                label: "First"
                value: column.switchA
                onToggled: requested => column.switchA = requested
            }
            CommonSwitch {
                label: "Second"
                value: column.switchB
                onToggled: requested => column.switchB = requested
            }
            CommonSwitch { label: "Locked on"; value: true; enabled: false }
            CommonSwitch { label: "Locked off"; value: false; enabled: false }
        }
    }

    GallerySection {
        title: "On glass (scope and host): glass goo, a glassy group, switches"
        Item {
            width: Math.min(column.width, 460)
            height: 150
            LiquidGlassScope.enabled: true
            LiquidGlassHost {
                objectName: "buttonsHost"
                anchors.fill: parent
                Rectangle {
                    anchors.fill: parent
                    radius: 12
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: "#12876C" }
                        GradientStop { position: 0.5; color: "#D9B25F" }
                        GradientStop { position: 1; color: "#6750A4" }
                    }
                    Repeater {
                        model: 9
                        Rectangle {
                            required property int index
                            x: 12 + index * 50
                            y: 10 + (index % 3) * 40
                            width: 24; height: 24
                            radius: index % 2 ? 12 : 3
                            color: ["#FF5E5E", "#FFFFFF", "#202020", "#3D7BFF"][index % 4]
                        }
                    }
                }
                GooSurface {
                    objectName: "glassGoo"
                    x: 16; y: 14
                    width: 200
                    height: 56
                    glass: true
                    Row {
                        anchors.verticalCenter: parent.verticalCenter
                        x: 6
                        spacing: 4
                        ElasticPress {
                            implicitWidth: 44
                            implicitHeight: 44
                            TonalIconButton { glyph: "search"; text: "Search" }
                        }
                        ElasticPress {
                            implicitWidth: 44
                            implicitHeight: 44
                            TonalIconButton { glyph: "check"; text: "Add" }
                        }
                        Item { width: 20; height: 1 }
                        ElasticPress {
                            implicitWidth: 44
                            implicitHeight: 44
                            TonalIconButton { glyph: "list"; text: "More" }
                        }
                    }
                }
                Item {
                    x: 236; y: 20
                    width: childrenRect.width; height: childrenRect.height
                    TonalButtonTheme.glass: true
                    TonalButtonGroup {
                        objectName: "glassGroup"
                        size: TonalButtonSize.Section
                        TonalIconButton { glyph: "search"; text: "Search" }
                        TonalIconButton { glyph: "check"; text: "Add" }
                        TonalIconButton { glyph: "list"; text: "More" }
                    }
                }
                Row {
                    x: 16; y: 90
                    spacing: 12
                    CommonSwitch {
                        label: "On glass"
                        value: column.switchA
                        onToggled: requested => column.switchA = requested
                    }
                    CommonSwitch {
                        label: "Off on glass"
                        value: !column.switchA
                        onToggled: requested => column.switchA = !requested
                    }
                }
            }
        }
    }
}
