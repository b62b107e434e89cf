import QtQuick
import QtQuick.Templates as T
import Tarnwick.Ui

// A continuous slider from 0 to `to` over a pill of its track colours (the hues, or two ends),
// with a round thumb in the colour of its value that grows while held. Each movement reports.
T.Slider {
    id: control

    property color thumbColor: "white"
    property color startColor: "black"
    property color endColor: "white"
    // The seven hues from red round to red instead of the two ends.
    property bool hues: false
    readonly property real thumbRadius: 14 + 2 * (pressed ? 1 : 0)

    from: 0
    to: 1
    padding: 0
    implicitWidth: 200
    implicitHeight: 28
    focusPolicy: Qt.TabFocus
    live: true

    background: Item {
        x: 0
        y: (control.height - 20) / 2
        width: control.width
        height: 20
        Rectangle {
            anchors.fill: parent
            radius: height / 2
            border.width: 1
            border.color: Theme.colors.withOpacity(Theme.colors.outlineVariant, 0.6)
            // The track's colours lie over the thumb's travel; its ends continue them.
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 14 / control.width; color: control.hues ? "#ff0000" : control.startColor }
                GradientStop { position: control.hues ? 14 / control.width + (control.width - 28) / control.width / 6 : 14 / control.width; color: control.hues ? "#ffff00" : control.startColor }
                GradientStop { position: control.hues ? 14 / control.width + 2 * (control.width - 28) / control.width / 6 : 14 / control.width; color: control.hues ? "#00ff00" : control.startColor }
                GradientStop { position: control.hues ? 14 / control.width + 3 * (control.width - 28) / control.width / 6 : 14 / control.width; color: control.hues ? "#00ffff" : control.startColor }
                GradientStop { position: control.hues ? 14 / control.width + 4 * (control.width - 28) / control.width / 6 : 14 / control.width; color: control.hues ? "#0000ff" : control.startColor }
                GradientStop { position: control.hues ? 14 / control.width + 5 * (control.width - 28) / control.width / 6 : 14 / control.width; color: control.hues ? "#ff00ff" : control.startColor }
                GradientStop { position: 1 - 14 / control.width; color: control.hues ? "#ff0000" : control.endColor }
            }
        }
    }

    handle: Item {
        x: 14 + control.visualPosition * (control.width - 28) - width / 2
        y: control.height / 2 - height / 2
        width: 2 * control.thumbRadius
        height: width
        Behavior on width { NumberAnimation { duration: control.MotionScope.ms(150) } }
        Rectangle {
            x: 0
            y: 1
            width: parent.width
            height: parent.height
            radius: width / 2
            color: Qt.rgba(0, 0, 0, 0.28)
        }
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: "white"
        }
        Rectangle {
            anchors.centerIn: parent
            width: parent.width - 6
            height: width
            radius: width / 2
            color: control.thumbColor
        }
    }
}
