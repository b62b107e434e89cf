import QtQuick
import QtQuick.Templates as T
import Tarnwick.Ui

// The desktop navigation column at the window's start edge: a toggle, one button per
// destination (a list model with the roles glyph and label) and a footer. When the host handles
// the toggle (`hostToggles`, told through `toggled`) it keeps the extended flag and the pane
// widens in place; otherwise the sidebar stays a rail and the toggle floats an extended pane over
// the content, which closes on selection, a tap outside or Escape.
Item {
    id: root

    property var destinations: null
    property int selectedIndex: 0
    property bool extended: false
    property bool hostToggles: false
    property size windowControls: Qt.size(0, 0)
    // Shown under the list while labels are visible.
    property Component footer: null
    signal destinationSelected(int index)
    signal toggled()

    readonly property real expansion: inPlace.value
    readonly property bool floatingShown: floating.shown
    readonly property real floatingProgress: floating.progress

    implicitWidth: geometry.rail, geometry.paneWidth(inPlace.value)
    implicitHeight: 400

    function handleToggle() {
        if (hostToggles) {
            toggled()
            return
        }
        floating.toggle()
    }

    SidebarGeometry {
        id: geometry
        windowControls: root.windowControls
        fontSize: root.Theme.theme.fontSize(AppTextStyle.Subheadline, 1)
        scaledFontSize: root.Theme.theme.fontSize(AppTextStyle.Subheadline,
                                                  root.MediaScope.textScale)
    }
    SidebarExpansion {
        id: inPlace
        extended: root.extended
        disableAnimations: root.LayoutContext.disableAnimations
    }
    SidebarOverlay {
        id: floating
        hostToggles: root.hostToggles
        disableAnimations: root.LayoutContext.disableAnimations
    }

    NavigationSidebarPane {
        id: pane
        objectName: "sidebarPane"
        anchors.fill: parent
        geometry: geometry
        v: inPlace.value
        drawnExtended: root.extended
        destinations: root.destinations
        selectedIndex: root.selectedIndex
        footer: root.footer
        onToggled: root.handleToggle()
        onSelected: index => root.destinationSelected(index)
    }

    T.Popup {
        id: popup
        parent: T.Overlay.overlay
        visible: floating.shown
        x: 0
        y: 0
        width: parent ? parent.width : 0
        height: parent ? parent.height : 0
        padding: 0
        modal: false
        focus: true
        closePolicy: T.Popup.NoAutoClose
        background: null

        readonly property rect origin: visible && parent ? root.mapToItem(parent, 0, 0, root.width,
                                                                          root.height)
                                                         : Qt.rect(0, 0, 0, 0)

        contentItem: Item {
            // The overlay lies outside the root's theme scope: the pane takes the sidebar's.
            Theme.theme: root.Theme.theme
            // The barrier: a tap anywhere else closes the floating pane.
            MouseArea {
                objectName: "sidebarBarrier"
                anchors.fill: parent
                onClicked: floating.close()
            }
            Rectangle {
                objectName: "sidebarFloatingPanel"
                readonly property bool mirrored: root.LayoutMirroring.enabled
                x: mirrored ? popup.origin.x + popup.origin.width - width : popup.origin.x
                y: popup.origin.y
                width: geometry.rail, geometry.paneWidth(floating.progress)
                height: popup.origin.height
                color: Theme.colors.chromeSurface
                focus: true
                Keys.onEscapePressed: floating.close()
                LayoutMirroring.enabled: mirrored
                LayoutMirroring.childrenInherit: true

                // The end-side border and the raised shadow.
                Rectangle {
                    anchors.top: parent.top
                    anchors.bottom: parent.bottom
                    anchors.right: parent.right
                    width: 1
                    color: Theme.theme.divider
                }
                Rectangle {
                    z: -1
                    anchors.fill: parent
                    anchors.margins: -4
                    radius: 6
                    color: Theme.colors.withOpacity(Theme.colors.shadow, 0.12)
                }
                MouseArea {
                    anchors.fill: parent
                }
                NavigationSidebarPane {
                    anchors.fill: parent
                    geometry: geometry
                    v: floating.progress
                    drawnExtended: true
                    destinations: root.destinations
                    selectedIndex: root.selectedIndex
                    footer: root.footer
                    onToggled: floating.close()
                    onSelected: index => {
                        root.destinationSelected(index)
                        floating.close()
                    }
                }
            }
        }
    }
}
