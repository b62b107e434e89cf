import QtQuick
import Tarnwick.Ui

// A row's trailing slot in a sortable list: the row's own trailing control shrinks away and the
// handle slides in from the trailing edge when sort mode starts, and back when it ends.
Item {
    id: root

    property Component trailing
    property bool sorting: false
    property int index: 0
    property SortableList list: null
    // 0 normal, 1 sort mode.
    property real t: sorting ? 1 : 0
    readonly property bool hasHandle: sorting || t > 0
    readonly property real w: SortRules.widthProgress(t, sorting)
    readonly property real scale: SortRules.trailingScale(t, sorting)
    readonly property real h: SortRules.handleProgress(t, sorting)
    readonly property real direction: LayoutMirroring.enabled ? -1 : 1

    Behavior on t {
        NumberAnimation {
            duration: root.MotionScope.ms(root.sorting ? 650 : 420)
        }
    }

    implicitWidth: SortRules.slotWidth(own.width, handle.width, w, hasHandle)
    implicitHeight: Math.max(own.height, hasHandle ? handle.height : 0)

    Loader {
        id: own
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        sourceComponent: root.trailing
        active: root.trailing !== null
        visible: root.scale > 0
        enabled: !root.sorting
        scale: root.scale
        // Out of focus and assistive reach while sorting.
        Accessible.ignored: root.sorting
    }
    SortHandle {
        id: handle
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        visible: root.hasHandle
        enabled: root.sorting
        index: root.index
        list: root.list
        transform: Translate { x: root.direction * (1 - root.h) * handle.width }
    }
}
