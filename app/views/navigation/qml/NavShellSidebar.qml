import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Navigation

// The shell's sidebar and the content area beside it: the sidebar shows outside the mobile
// mode, on the chrome surface (translucent while the window blur is on) with a border on its
// end side; the content takes the rest and the sidebar's width is recorded after each layout.
Item {
    id: root

    required property HomeShellModel model
    default property alias content: contentArea.data
    readonly property alias sidebar: sidebar
    readonly property bool blurred: model.blurAlpha >= 0

    Rectangle {
        anchors.fill: parent
        color: root.blurred ? "transparent" : Theme.colors.surfaceColor(SurfaceLevel.Page)
    }

    AnimatedVisibility {
        id: side
        objectName: "navShellSidebar"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        motion: AnimatedVisibility.Motion.Sidebar
        shown: root.model.sidebarShown

        Item {
            width: sidebar.implicitWidth + 1
            height: side.height

            Rectangle {
                anchors.fill: parent
                color: root.blurred ? Theme.colors.withOpacity(Theme.colors.chromeSurface,
                                                               root.model.blurAlpha)
                                    : Theme.colors.chromeSurface
            }
            Rectangle {
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                width: 1
                color: Theme.theme.divider
            }
            NavigationSidebar {
                id: sidebar
                objectName: "navigationSidebar"
                anchors.left: parent.left
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                width: implicitWidth
                MediaScope.paddingTop: 0
                destinations: root.model.destinations
                selectedIndex: root.model.currentIndex
                extended: root.model.sidebarExpanded
                hostToggles: root.model.canToggleSidebar
                onToggled: root.model.toggleSidebar()
                windowControls: root.model.windowControls
                // A badge not built shows nothing rather than a developer text.
                footer: root.badge && root.badge.status === Component.Ready ? root.badge : null // qmllint disable compiler
                onDestinationSelected: index => {
                    const focused = root.Window.activeFocusItem
                    const keepFocus = focused && root.isInSidebar(focused)
                    root.model.toPageAt(index)
                    // Keyboard users stay in the sidebar.
                    if (keepFocus)
                        Qt.callLater(() => {
                            if (focused && focused.visible && focused.enabled)
                                focused.forceActiveFocus(Qt.OtherFocusReason)
                        })
                }
            }
        }
    }

    function isInSidebar(item: Item): bool {
        for (var i = item; i; i = i.parent) {
            if (i === sidebar)
                return true
        }
        return false
    }

    Item {
        id: contentArea
        objectName: "navShellContent"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        width: root.width - side.width
        clip: true
        onWidthChanged: Qt.callLater(root.report) // qmllint disable type compiler
    }
    function report() {
        root.model.reportContentWidth(contentArea.width)
    }
    // 6.4's qmllint takes Qt.callLater for a property of unknown type.
    Component.onCompleted: Qt.callLater(root.report) // qmllint disable type compiler

    readonly property url badgeSource: model.widgetSource("EnhancedModeBadge.qml")
    readonly property Component badge: String(badgeSource) !== ""
                                       ? Qt.createComponent(badgeSource) : null
}
