import QtQuick
import Tarnwick.Ui

// One page of a NullStatusSwitcher: made while chosen or still fading, cross-fading and
// scaling in and out.
Loader {
    id: page

    property bool chosen: false
    required property EasingSampler inCurve
    required property EasingSampler outCurve

    active: chosen || opacity > 0
    visible: active
    opacity: chosen ? 1 : 0
    scale: 0.92 + 0.08 * opacity
    Behavior on opacity {
        NumberAnimation {
            duration: page.MotionScope.ms(page.chosen ? 300 : 150)
            easing: page.chosen ? page.inCurve.easing : page.outCurve.easing
        }
    }
}
