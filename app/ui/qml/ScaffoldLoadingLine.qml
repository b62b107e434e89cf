import QtQuick
import Tarnwick.Ui

// The thin indeterminate progress line under the bar while the page loads.
Item {
    id: line

    implicitHeight: 2
    clip: true

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(Theme.colors.primary.r, Theme.colors.primary.g, Theme.colors.primary.b, 0.24)
    }
    Rectangle {
        id: runner
        height: parent.height
        width: line.width * 0.4
        color: Theme.colors.primary
        x: -width + (line.width + width) * phase
        property real phase
        NumberAnimation on phase {
            from: 0
            to: 1
            duration: 1400
            loops: Animation.Infinite
            // Still while its page is not the shown one or its window is hidden.
            running: line.visible && line.PageActivityScope.active
                     && line.Window.visibility !== Window.Hidden
                     && line.Window.visibility !== Window.Minimized
            easing.type: Easing.InOutCubic
        }
    }
}
