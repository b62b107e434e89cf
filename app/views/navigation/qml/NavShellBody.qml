import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Navigation

// The shell's page area on the page surface: the page view, the floating dock along its bottom
// edge (compact layout with the floating setting) or the bottom bar below it (compact without).
Item {
    id: root

    required property HomeShellModel model
    readonly property alias pageView: pageView
    readonly property alias dock: dock

    Rectangle {
        id: pageSurface
        objectName: "navShellPageSurface"
        anchors.fill: parent
        color: Theme.colors.surfaceColor(SurfaceLevel.Page)
        // Not drawn while a page's opaque backdrop (home's glow) covers it whole.
        visible: !pageCover.covered
    }
    CoverWatch {
        id: pageCover
        item: pageSurface
    }

    Item {
        id: pageArea
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: bar.top

        FocusScope {
            id: body
            anchors.fill: parent
            focus: true
            BottomInsetScope.inset: root.model.dockShown ? dock.inset : 0
            // The compact body leaves the system's bottom inset to the bar or dock.
            MediaScope.paddingBottom: root.model.compact ? 0 : pageArea.MediaScope.paddingBottom

            NavShellPageView {
                id: pageView
                objectName: "navShellPageView"
                anchors.fill: parent
                model: root.model
            }
        }

        AnimatedVisibility {
            id: dockHolder
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            motion: AnimatedVisibility.Motion.BottomNavigation
            shown: root.model.dockShown
            MediaScope.paddingTop: 0

            NavigationDock {
                id: dock
                objectName: "navShellDock"
                width: pageArea.width
                destinations: root.model.destinations
                selectedIndex: root.model.currentIndex
                safeAreaBottom: root.MediaScope.paddingBottom
                onSelected: index => root.model.toPageAt(index)
            }
        }
    }

    AnimatedVisibility {
        id: bar
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        motion: AnimatedVisibility.Motion.BottomNavigation
        shown: root.model.barShown
        MediaScope.paddingTop: 0

        NavShellBottomBar {
            objectName: "navShellBottomBar"
            width: root.width
            destinations: root.model.destinations
            currentIndex: root.model.currentIndex
            onSelected: index => root.model.toPageAt(index)
        }
    }
}
