import QtQuick
import Tarnwick.Ui

// A part of an empty state that rises into place after `delay`, once per item.
Item {
    id: root

    property int delay: 0
    property bool skip: false
    property real progress: 1
    default property alias content: holder.data
    readonly property real part: FeedbackRules.staggered(progress, delay)

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    Item {
        id: holder
        width: root.width
        height: root.height
        opacity: FeedbackRules.fadeSlideOpacity(root.part)
        y: FeedbackRules.fadeSlideOffset(root.part, 12)
    }
    NumberAnimation {
        id: run
        target: root
        property: "progress"
        from: 0
        to: 1
        duration: root.delay + 300
    }
    Component.onCompleted: {
        if (!LayoutContext.disableAnimations && !skip) {
            progress = 0;
            run.start();
        }
    }
}
