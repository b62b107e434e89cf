import QtQuick
import Tarnwick.Ui
import Tarnwick.Gallery

// The navigation dock: four destinations (a 360 bar), six on a narrow bar, a cut label, the
// glass stand-in look, and the dock on glass panes under a host (refracted on the GPU, frosted on
// the software renderer).
Column {
    id: column

    property int page: 1
    property int wide: 0
    readonly property ListModel four: ListModel {
        ListElement { glyph: "globe"; label: "Home" }
        ListElement { glyph: "nodes"; label: "Proxies" }
        ListElement { glyph: "shield"; label: "Settings" }
        ListElement { glyph: "list"; label: "More" }
    }
    readonly property ListModel six: ListModel {
        ListElement { glyph: "globe"; label: "Home" }
        ListElement { glyph: "nodes"; label: "Proxies" }
        ListElement { glyph: "document"; label: "Profiles" }
        ListElement { glyph: "shield"; label: "Connections" }
        ListElement { glyph: "clock"; label: "Requests" }
        ListElement { glyph: "archive"; label: "Resources and more" }
    }

    spacing: 20

    GallerySection {
        title: "Four destinations (bar at most 360, slot 86, lens 94)"
        NavigationDock {
            width: Math.min(column.width, 460)
            destinations: column.four
            selectedIndex: column.page
            onSelected: index => column.page = index
        }
    }

    GallerySection {
        title: "Six destinations on 300: lens 84, slots 41.6; cut label"
        NavigationDock {
            width: 342
            destinations: column.six
            selectedIndex: column.wide
            onSelected: index => column.wide = index
        }
    }

    GallerySection {
        title: "Glass stand-in (frosted surface)"
        Rectangle {
            id: backdrop
            width: Math.min(column.width, 460)
            height: glassDock.implicitHeight
            radius: 12
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: backdrop.Theme.colors.primaryContainer }
                GradientStop { position: 1; color: backdrop.Theme.colors.tertiaryContainer }
            }
            NavigationDock {
                id: glassDock
                width: parent.width
                glass: true
                destinations: column.four
                selectedIndex: 2
            }
        }
    }

    GallerySection {
        title: "On glass panes (scope and host)"
        Item {
            width: Math.min(column.width, 460)
            height: paneDock.implicitHeight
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
                        model: 8
                        Rectangle {
                            required property int index
                            x: 20 + index * 55
                            y: 18 + (index % 3) * 14
                            width: 22; height: 22
                            radius: index % 2 ? 11 : 3
                            color: ["#FF5E5E", "#FFFFFF", "#202020", "#3D7BFF"][index % 4]
                        }
                    }
                }
                NavigationDock {
                    id: paneDock
                    objectName: "paneDock"
                    width: parent.width
                    glass: true
                    destinations: column.four
                    selectedIndex: 1
                }
            }
        }
    }
}
