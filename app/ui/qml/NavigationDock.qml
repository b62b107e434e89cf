pragma ComponentBehavior: Bound
import QtQuick
import Tarnwick.Ui

// The floating navigation dock at the bottom of the compact home shell: one slot per
// destination (a list model with the roles glyph and label) and a lens under the selected one.
// It never changes `selectedIndex` itself: `selected(index)` asks the owner to show that page.
Item {
    id: dock

    property alias destinations: bar.model
    property int selectedIndex: 0
    property bool glass: false
    property bool ultra: true
    property real textScale: 1
    property real safeAreaBottom: 0
    signal selected(int index)

    readonly property real barHeight: DockMetrics.heightOf(textScale)
    readonly property real bottomMargin: DockMetrics.bottomMarginOf(safeAreaBottom)
    // What the page body keeps clear below it while the dock shows.
    readonly property real inset: DockMetrics.insetOf(textScale, safeAreaBottom)
    readonly property real maxBarWidth: DockMetrics.maxWidth(bar.count)
    // Glass panes draw the bar and the lifted lens where a glass scope is on.
    readonly property bool panes: glass && LiquidGlassScope.enabled

    implicitHeight: barHeight + 8 + bottomMargin

    NavigationDockBar {
        id: bar
        objectName: "navigationDockBar"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: dock.bottomMargin
        height: dock.barHeight
        width: dock.maxBarWidth < 0 ? dock.width - 42 : Math.min(dock.width - 42, dock.maxBarWidth)
        selectedIndex: dock.selectedIndex
        colors: Theme.colors
        glass: dock.glass
        ultra: dock.ultra
        panes: dock.panes
        textScale: dock.textScale
        mirrored: LayoutMirroring.enabled
        disableAnimations: MediaScope.disableAnimations
        onActivated: index => dock.selected(index)

        LiquidGlassPane {
            objectName: "dockGlass"
            visible: dock.panes
            z: -4
            anchors.fill: parent
            preset: LiquidGlassPane.Pill
            mirrored: dock.LayoutMirroring.enabled
        }
        // The lifted lens: the lens glass growing in with the lift.
        LiquidGlassPane {
            objectName: "dockLensGlass"
            visible: dock.panes && bar.lift > 0
            z: -1
            x: bar.lensRect.x
            y: bar.lensRect.y
            width: bar.lensRect.width
            height: bar.lensRect.height
            preset: LiquidGlassPane.Lens
            strength: Math.max(0, Math.min(1, bar.lift))
        }

        Repeater {
            model: bar.count
            delegate: DockSlot {
                required property int index
                // The slots follow the count a moment later than the model.
                readonly property rect area: index < bar.slotRects.length ? bar.slotRects[index]
                                                                         : Qt.rect(0, 0, 0, 0)
                x: area.x
                y: area.y
                width: area.width
                height: area.height
                label: index < bar.labels.length ? bar.labels[index] : ""
                current: index === Math.max(0, Math.min(dock.selectedIndex, bar.count - 1))
                cut: bar.cutLabels[index] === true
                onActivated: dock.selected(index)
            }
        }
    }
}
