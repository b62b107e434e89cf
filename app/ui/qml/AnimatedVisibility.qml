import QtQuick
import Tarnwick.Ui

// Shows and hides a bar or a sidebar with a slide, a fade and a change of the space it takes;
// while hidden (also while it leaves) the content takes no input, focus or accessibility.
Item {
    id: root

    enum Motion { Sidebar, BottomNavigation }

    property bool shown: true
    property int motion: AnimatedVisibility.Motion.Sidebar
    default property alias content: holder.data
    readonly property bool horizontal: motion === AnimatedVisibility.Motion.Sidebar
    property real progress: 0
    property bool forward: true
    readonly property real eased: forward ? enterCurve.progress(progress)
                                          : 1 - exitCurve.progress(1 - progress)
    readonly property bool included: shown || progress > 0
    readonly property real fullWidth: holder.childrenRect.width
    readonly property real fullHeight: holder.childrenRect.height

    implicitWidth: !included ? 0 : horizontal ? fullWidth * Math.max(0, eased) : fullWidth
    implicitHeight: !included ? 0 : horizontal ? fullHeight : fullHeight * Math.max(0, eased)
    clip: progress < 1
    enabled: shown
    Accessible.ignored: !shown

    onShownChanged: {
        run.stop();
        forward = shown;
        if (!shown && progress === 0) return;
        run.to = shown ? 1 : 0;
        run.duration = MotionScope.ms(Math.round(300 * Math.abs(run.to - progress)));
        run.start();
    }
    Component.onCompleted: progress = shown ? 1 : 0

    Item {
        id: holder
        visible: root.included
        width: root.fullWidth
        height: root.fullHeight
        opacity: root.eased
        // Slides in from one full width towards the start, or one full height below.
        x: !root.horizontal ? 0 : (root.LayoutMirroring.enabled ? 1 : -1) * (1 - root.eased) * width
           + (root.LayoutMirroring.enabled ? root.width - width : 0)
        y: root.horizontal ? 0 : (1 - root.eased) * height
    }
    NumberAnimation {
        id: run
        target: root
        property: "progress"
    }
    EasingSampler {
        id: enterCurve
        curve: EasingSampler.StandardDecelerate
    }
    EasingSampler {
        id: exitCurve
        curve: EasingSampler.StandardAccelerate
    }
}
