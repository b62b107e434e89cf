import QtQuick
import Tarnwick.Ui
import Tarnwick.Gallery

// The navigation dock: four destinations (a 360 bar), six on a narrow bar, a cut label, and the
// glass stand-in look.
Column {
    id: column

    property int page: 1
    property int wide: 0
    readonly property var four: [
        { glyph: "globe", label: "Home" }, { glyph: "nodes", label: "Proxies" },
        { glyph: "shield", label: "Settings" }, { glyph: "list", label: "More" }]
    readonly property var six: [
        { glyph: "globe", label: "Home" }, { glyph: "nodes", label: "Proxies" },
        { glyph: "document", label: "Profiles" }, { glyph: "shield", label: "Connections" },
        { glyph: "clock", label: "Requests" }, { glyph: "archive", label: "Resources and more" }]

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
}
