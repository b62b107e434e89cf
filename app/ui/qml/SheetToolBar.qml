import QtQuick
import Tarnwick.Ui

// The top of a page in a sheet: the drag handle (or a 10 gap) above the page's bar and a 10 gap
// below it. With the handle, presses anywhere on it, gaps included, reach the sheet's drag.
Item {
    id: toolBar

    property Item bar: null
    property bool showHandle: true

    implicitWidth: bar ? bar.implicitWidth : 0 // qmllint disable compiler
    implicitHeight: 10 + (bar ? bar.height : 0) + 10

    SheetDragHandle {
        anchors.horizontalCenter: parent.horizontalCenter
        visible: toolBar.showHandle
    }
    // Holds the press for the sheet without acting on it.
    MouseArea {
        anchors.fill: parent
        enabled: toolBar.showHandle
        preventStealing: false
        onPressed: mouse => mouse.accepted = true
    }
    Item {
        id: slot
        y: 10
        width: parent.width
        height: toolBar.bar ? toolBar.bar.height : 0
        Component.onCompleted: if (toolBar.bar) toolBar.bar.parent = slot
    }
    onBarChanged: if (bar) bar.parent = slot
}
