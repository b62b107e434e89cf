pragma ComponentBehavior: Bound
import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Navigation

// The shell's page view: one slot per current item, moved only by navigation. Each item's page
// sits at the slot that shows it (the page order may swap two slots for a move), so pages keep
// their state when slots move; with the fade on, the pages cross-fade in place.
Item {
    id: root

    required property HomeShellModel model
    readonly property alias state: view

    clip: true

    HomePageView {
        id: view
        labels: root.model.labels
        disableAnimations: root.LayoutContext.disableAnimations
    }

    Repeater {
        id: pages
        model: root.model.labels
        delegate: Item {
            id: slot
            required property string modelData
            required property int index
            readonly property string label: modelData
            readonly property Item navigator: page.navigator
            readonly property int slotIndex: view.pageOrder.length, view.slotOf(index)
            readonly property real offset: slotIndex - view.page
            readonly property real delta: view.page, view.fadeDelta(slotIndex)
            readonly property bool inView: Math.abs(offset) < 1
            property bool seen: false

            objectName: "navShellSlot_" + label
            x: (offset - delta) * root.width
            width: root.width
            height: root.height
            opacity: 1 - Math.abs(delta)
            visible: inView
            onInViewChanged: if (inView) seen = true
            Component.onCompleted: seen = inView

            NavShellPage {
                id: page
                anchors.fill: parent
                model: root.model
                label: slot.label
                active: slot.label === root.model.shownLabel
                wanted: slot.seen
            }
        }
    }
}
