pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Tarnwick.Ui

// The app's slider look: a 16 high gapped track (6 clear on each side of the thumb), a narrow
// upright handle, round tick marks of the steps and the value's label above the thumb while held.
T.Slider {
    id: control

    // The label shown above the thumb while it is held.
    property string valueText
    readonly property real handleWidth: pressed || activeFocus ? 2 : 4
    readonly property real trackStart: handleWidth / 2
    readonly property real travel: width - handleWidth
    readonly property real thumbX: trackStart + visualPosition * travel
    readonly property int steps: stepSize > 0 ? Math.round((to - from) / stepSize) : 0

    padding: 0
    implicitWidth: 200
    implicitHeight: 44
    snapMode: T.Slider.SnapAlways
    focusPolicy: Qt.TabFocus

    background: Item {
        x: 0
        y: (control.height - 16) / 2
        width: control.width
        height: 16
        Rectangle {
            x: 0
            width: Math.max(0, control.thumbX - 6)
            height: 16
            radius: 8
            color: control.enabled ? Theme.colors.primary
                                   : Theme.colors.withOpacity(Theme.colors.onSurface, 0.38)
        }
        Rectangle {
            x: control.thumbX + 6
            width: Math.max(0, control.width - x)
            height: 16
            radius: 8
            color: control.enabled ? Theme.colors.secondaryContainer
                                   : Theme.colors.withOpacity(Theme.colors.onSurface, 0.12)
        }
        Repeater {
            model: control.steps + 1
            Rectangle {
                required property int index
                readonly property real at: control.trackStart + index / control.steps * control.travel
                readonly property bool active: at < control.thumbX
                visible: Math.abs(at - control.thumbX) > 8
                x: at - 2
                y: 6
                width: 4
                height: 4
                radius: 2
                color: control.enabled ? (active ? Theme.colors.onPrimary : Theme.colors.onSecondaryContainer)
                                       : (active ? Theme.colors.onInverseSurface : Theme.colors.onSurface)
            }
        }
    }

    handle: Rectangle {
        x: control.thumbX - width / 2
        y: (control.height - 44) / 2
        width: control.handleWidth
        height: 44
        radius: width / 2
        color: control.enabled ? Theme.colors.primary
                               : Theme.colors.withOpacity(Theme.colors.onSurface, 0.38)
        Rectangle {
            visible: control.pressed && control.valueText.length > 0
            anchors.horizontalCenter: parent.horizontalCenter
            y: -height - 8
            width: childrenRect.width + 24
            height: childrenRect.height + 12
            radius: 12
            color: Theme.colors.inverseSurface
            AppText {
                x: 12
                y: 6
                role: AppTextStyle.Subheadline
                emphasized: true
                color: Theme.colors.onInverseSurface
                text: control.valueText
            }
        }
    }
}
