import QtQuick
import Tarnwick.Ui

// The scrollbar of long live lists: while the thumb is held, a pill beside it names the place
// under the thumb (labelOf(fraction) gives the text, or an empty one for none).
Item {
    id: root

    required property Flickable flickable
    // Function from a scroll fraction 0..1 to a label.
    property var labelOf: null
    property real bottomInset: 0
    readonly property alias bar: bar
    readonly property bool pillShown: pill.shown
    readonly property string label: pill.label

    width: bar.width
    height: parent ? parent.height : 0
    anchors.right: parent ? parent.right : undefined

    AppScrollBar {
        id: bar
        height: root.height
        anchors.right: parent.right
        size: root.flickable.visibleArea.heightRatio // qmllint disable compiler
        active: root.flickable.moving || hovered || pressed // qmllint disable compiler
        onPositionChanged: if (pressed) { // qmllint disable compiler
            const f = root.flickable
            f.contentY = position * f.contentHeight + f.originY
        }
        onPressedChanged: {
            if (pressed) {
                hide.stop()
                pill.shown = true
                pill.visibleNow = true
            } else {
                hide.restart()
            }
        }
    }
    // The list moves the thumb, except while the thumb is held: then the thumb moves the list,
    // and following the list back would loop.
    Binding {
        target: bar
        property: "position"
        value: root.flickable.visibleArea.yPosition // qmllint disable compiler
        when: !bar.pressed
        restoreMode: Binding.RestoreNone
    }
    SequentialAnimation {
        id: hide
        PauseAnimation { duration: 500 }
        PropertyAction { target: pill; property: "visibleNow"; value: false }
    }
    Item {
        id: pill

        property bool shown: false
        property bool visibleNow: false
        readonly property real maxExtent: Math.max(root.flickable.contentHeight // qmllint disable compiler
            - root.flickable.height, 0)
        readonly property bool scrolls: maxExtent > 0
        readonly property real fraction: scrolls ? Math.min(Math.max(
            (root.flickable.contentY - root.flickable.originY) / maxExtent, 0), 1) : 0 // qmllint disable compiler
        readonly property string label: shown && scrolls && root.labelOf
            ? String(root.labelOf.call(null, fraction) ?? "") : ""
        readonly property real centre: ScrollRules.pillCentre(
            ScrollRules.thumbCentre(root.flickable.contentY - root.flickable.originY, 0, // qmllint disable compiler
                maxExtent, root.flickable.height, 0, 0, root.height),
            body.height, root.height, root.bottomInset)

        visible: shown && label.length > 0
        opacity: visibleNow ? 1 : 0
        Behavior on opacity {
            NumberAnimation { duration: root.MotionScope.ms(150) }
        }
        onOpacityChanged: if (opacity === 0 && !visibleNow) shown = false
        x: -(body.width + 20 - root.width)
        y: centre - body.height / 2

        Rectangle {
            id: body
            objectName: "scrollbarHintPill"
            width: text.implicitWidth + 16
            height: text.implicitHeight + 8
            radius: 8
            color: Theme.theme.dark ? Theme.colors.surfaceColor(SurfaceLevel.Block)
                                    : Theme.colors.surfaceColor(SurfaceLevel.Card)
            border.color: Theme.colors.withOpacity(Theme.colors.shadow, 0.08)
            AppText {
                id: text
                anchors.centerIn: parent
                role: AppTextStyle.Caption1
                emphasized: true
                text: pill.label
                color: Theme.colors.onSurfaceVariant
            }
        }
    }
}
