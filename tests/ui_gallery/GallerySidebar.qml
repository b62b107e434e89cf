import QtQuick
import Tarnwick.Ui

// The navigation sidebar: a rail with no window controls (48), the rail beside window controls
// (78, insets 12), the extended pane with a footer and a cut label, and a host-toggled pane.
Column {
    id: column

    property int selected: 1
    property bool hostExtended: true
    readonly property ListModel four: ListModel {
        ListElement { glyph: "navDashboard"; label: "Home" }
        ListElement { glyph: "navProxies"; label: "Lines" }
        ListElement { glyph: "navServices"; label: "Service status" }
        ListElement { glyph: "navTools"; label: "Me" }
    }
    readonly property ListModel cut: ListModel {
        ListElement { glyph: "navDashboard"; label: "Home" }
        ListElement { glyph: "navProfiles"; label: "A destination label far too long for the pane" }
        ListElement { glyph: "navResources"; label: "Resources" }
    }

    spacing: 20

    Component {
        id: footer
        Rectangle {
            height: 32
            radius: 8
            color: Theme.colors.secondaryContainer
            AppText {
                anchors.centerIn: parent
                role: AppTextStyle.Caption1
                text: "Footer"
                color: Theme.colors.onSecondaryContainer
            }
        }
    }

    GallerySection {
        title: "Rails: no window controls (48) and 78 × 32 controls; floating pane on toggle"
        Row {
            spacing: 24
            Rectangle {
                width: rail.width + 1
                height: 260
                color: Theme.colors.chromeSurface
                NavigationSidebar {
                    id: rail
                    height: parent.height
                    width: implicitWidth
                    destinations: column.four
                    selectedIndex: column.selected
                    onDestinationSelected: index => column.selected = index
                }
            }
            Rectangle {
                width: controlsRail.width + 1
                height: 260
                color: Theme.colors.chromeSurface
                NavigationSidebar {
                    id: controlsRail
                    height: parent.height
                    width: implicitWidth
                    windowControls: Qt.size(78, 32)
                    destinations: column.four
                    selectedIndex: column.selected
                    onDestinationSelected: index => column.selected = index
                }
            }
        }
    }

    GallerySection {
        title: "Extended in place by its host, with a footer and a cut label"
        Row {
            spacing: 24
            Rectangle {
                width: extended.width + 1
                height: 260
                color: Theme.colors.chromeSurface
                NavigationSidebar {
                    id: extended
                    height: parent.height
                    width: implicitWidth
                    destinations: column.four
                    selectedIndex: column.selected
                    extended: column.hostExtended
                    hostToggles: true
                    onToggled: column.hostExtended = !column.hostExtended
                    footer: footer
                    onDestinationSelected: index => column.selected = index
                }
            }
            Rectangle {
                width: cutPane.width + 1
                height: 260
                color: Theme.colors.chromeSurface
                NavigationSidebar {
                    id: cutPane
                    height: parent.height
                    width: implicitWidth
                    destinations: column.cut
                    selectedIndex: 1
                    extended: true
                    hostToggles: true
                    footer: footer
                }
            }
        }
    }
}
