pragma ComponentBehavior: Bound
import QtQuick
import Tarnwick.Ui

// The sidebar's column drawn at expansion `v` (0 rail, 1 extended): the toggle, the destinations
// with the selection indicator, and the footer while labels show.
Item {
    id: root

    property SidebarGeometry geometry
    property real v: 0
    // Drawn as the extended pane (tooltips and the toggle's text follow this).
    property bool drawnExtended: false
    // A list model with the roles glyph and label.
    property var destinations: null
    property int selectedIndex: -1
    property Component footer
    signal toggled()
    signal selected(int index)

    readonly property real labelOpacity: geometry.labelOpacity(v)
    readonly property font labelFont: Theme.theme.font(AppTextStyle.Subheadline, false,
                                                       MediaScope.textScale)

    implicitWidth: geometry.rail, geometry.paneWidth(v)
    clip: true

    Column {
        id: column
        width: root.width
        height: root.height

        Item {
            width: 1
            height: root.geometry.windowControls.height + 4
        }
        NavigationSidebarButton {
            id: toggle
            objectName: "sidebarToggle"
            geometry: root.geometry
            paneWidth: root.width
            tooltip: root.drawnExtended ? Texts.showLess : Texts.showMore
            onActivated: root.toggled()
            Item {
                width: root.geometry.rail - 2 * root.geometry.inset
                height: 24
                GlyphIcon {
                    anchors.centerIn: parent
                    name: "sidebar"
                    value: root.v
                    color: Theme.colors.onSurfaceVariant
                }
            }
        }
        Item {
            width: 1
            height: 8
        }
        ListView {
            id: list
            objectName: "sidebarDestinations"
            width: root.width
            height: column.height - y - footerHolder.height - 4
            clip: true
            interactive: contentHeight > height
            boundsBehavior: Flickable.StopAtBounds
            model: root.destinations
            delegate: NavigationSidebarButton {
                id: destination
                required property string glyph
                required property string label
                required property int index
                objectName: "sidebarDestination_" + index
                geometry: root.geometry
                paneWidth: root.width
                selected: index === root.selectedIndex
                selectable: true
                accessibleName: label
                // Read the room too, so the binding follows the measures.
                tooltip: root.geometry.labelRoom,
                         root.geometry.showsTooltip(root.drawnExtended, root.v,
                                                    caption.implicitWidth) ? label : ""
                onActivated: root.selected(index)
                Item {
                    width: root.geometry.glyphInset
                    height: 1
                }
                AnimatedGlyph {
                    anchors.verticalCenter: parent.verticalCenter
                    name: destination.glyph
                    active: destination.selected
                    color: Theme.colors.onSurfaceVariant
                }
                Item {
                    width: 12
                    height: 1
                }
                Text {
                    id: caption
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, root.geometry.labelRoom)
                    text: destination.label
                    font: root.labelFont
                    color: Theme.colors.onSurface
                    opacity: root.labelOpacity
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    textFormat: Text.PlainText
                }
            }

            SidebarIndicator {
                id: indicator
                selectedIndex: root.selectedIndex
                count: list.count
                pitch: root.geometry.pitch
                disableAnimations: root.LayoutContext.disableAnimations
            }
            Rectangle {
                objectName: "sidebarIndicator"
                visible: indicator.shown
                x: root.LayoutMirroring.enabled ? list.width - root.geometry.inset - width
                                                : root.geometry.inset
                y: indicator.top
                z: 2
                width: 3
                height: indicator.bottom - indicator.top
                radius: 1.5
                color: Theme.colors.primary
            }
        }
        Item {
            id: footerHolder
            width: root.width
            height: root.labelOpacity > 0 && footerLoader.item ? (footerLoader.item as Item).height + 4 : 0
            visible: root.labelOpacity > 0
            Loader {
                id: footerLoader
                x: root.geometry.inset
                y: 4
                width: parent.width - 2 * root.geometry.inset
                active: root.labelOpacity > 0 && root.footer !== null
                sourceComponent: root.footer
                opacity: root.labelOpacity
            }
        }
    }
}
