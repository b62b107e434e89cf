import QtQuick
import QtQuick.Templates as T
import Tarnwick.Ui

// The app's vertical scrollbar: a pill thumb of at least 48 that thickens (6 to 10) and darkens
// while hovered or dragged, and fades out 1200 ms after the last scroll.
T.ScrollBar {
    id: root

    // 0..1, the thumb's hover and drag emphasis (ease-out over 120 ms).
    property real emphasis: (hovered || pressed) ? 1 : 0
    // Multiplies the thumb's opacity (a sheet that hides its bar).
    property real presence: 1
    readonly property real thickness: ScrollRules.thumbThickness(emphasis)

    Behavior on emphasis {
        NumberAnimation {
            duration: 120
            easing.type: Easing.BezierSpline
            easing.bezierCurve: [0, 0, 0.58, 1, 1, 1]
        }
    }

    orientation: Qt.Vertical
    hoverEnabled: true
    interactive: true
    minimumSize: height > 0 ? Math.min(1, 48 / height) : 0
    leftPadding: 2
    rightPadding: 2
    topPadding: 0
    bottomPadding: 0
    implicitWidth: 10 + leftPadding + rightPadding
    implicitHeight: 100
    visible: size < 1

    Accessible.role: Accessible.ScrollBar

    contentItem: Item {
        implicitWidth: 10
        implicitHeight: 48
        opacity: 0
        RoundedShape {
            anchors.right: parent.right
            anchors.rightMargin: LayoutMirroring.enabled ? 0 : 0
            width: root.thickness
            height: parent.height
            radius: 1000
            color: Theme.colors.withOpacity(Theme.colors.onSurface,
                ScrollRules.thumbAlpha(Theme.theme.dark, root.emphasis, root.presence))
        }
        states: State {
            name: "shown"
            when: root.active || root.hovered || root.pressed
            PropertyChanges { target: root.contentItem; opacity: 1 }
        }
        transitions: Transition {
            from: "shown"
            SequentialAnimation {
                PauseAnimation { duration: 1200 }
                NumberAnimation { property: "opacity"; duration: 250 }
            }
        }
    }
}
