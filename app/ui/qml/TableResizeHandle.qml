import QtQuick
import Tarnwick.Ui

// The 12-wide draggable boundary between two resizable columns; its grip bar shows while
// hovered or dragged. Double click resets the table's widths.
Item {
    id: root

    property bool dragging: false
    readonly property bool hovered: area.containsMouse
    signal resized(real delta)
    signal resizeEnded()
    signal reset()

    width: 12

    Accessible.role: Accessible.Separator
    Accessible.name: qsTr("Resize column")

    RoundedShape {
        anchors.centerIn: parent
        width: 2
        height: 16
        radius: 1000
        color: Theme.colors.outline
        opacity: root.hovered || root.dragging ? 1 : 0
    }
    MouseArea {
        id: area

        property real lastX: 0

        anchors.fill: parent
        hoverEnabled: true
        preventStealing: true
        cursorShape: Qt.SplitHCursor
        onPressed: mouse => {
            lastX = mapToItem(null, mouse.x, 0).x
            root.dragging = true
        }
        onPositionChanged: mouse => {
            if (!pressed)
                return
            const x = mapToItem(null, mouse.x, 0).x
            root.resized(x - lastX)
            lastX = x
        }
        onReleased: root.endDrag()
        onCanceled: root.endDrag()
        onDoubleClicked: root.reset()
    }

    function endDrag() {
        if (!root.dragging)
            return
        root.dragging = false
        root.resizeEnded()
    }
}
