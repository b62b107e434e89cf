import QtQuick
import Tarnwick.Ui

// The magnifier above the caret while a selection handle or the caret is dragged by touch: a pill
// of 80 x 47.5 that magnifies by 1.25, floats 26 above the line, follows the finger sideways and
// rises and fades in when shown. `source` is the item whose content it magnifies.
Item {
    id: loupe

    property Item source
    property rect caret
    property point gesture
    property color color: Theme.colors.primary
    property bool shown: false
    property real screenWidth: parent ? parent.width : 0
    readonly property point topLeft: InputRules.loupeTopLeft(caret, gesture, screenWidth)
    readonly property real focalShift: InputRules.loupeFocalShift(caret, gesture, screenWidth)
    property real inOut: 0

    width: 80
    height: 47.5
    x: topLeft.x
    y: topLeft.y + (1 - inOutCurve.progress(inOut)) * 26
    visible: inOut > 0
    opacity: inOutCurve.progress(inOut)
    Accessible.ignored: true

    Behavior on x {
        NumberAnimation { duration: 45; easing: inOutCurve.easing }
    }
    onShownChanged: {
        run.stop();
        run.to = shown ? 1 : 0;
        run.start();
    }
    NumberAnimation {
        id: run
        target: loupe
        property: "inOut"
        duration: 150
    }
    EasingSampler {
        id: inOutCurve
        curve: EasingSampler.EaseOut
    }

    Item {
        anchors.fill: parent
        clip: true
        ShaderEffectSource {
            // The caret's vertical centre sits at the loupe's centre, magnified by 1.25.
            readonly property real cx: loupe.topLeft.x + 40
            readonly property real cy: loupe.caret.y + loupe.caret.height / 2
            sourceItem: loupe.source
            sourceRect: Qt.rect(cx - 32, cy - 19, 64, 38)
            width: 80
            height: 47.5
            live: true
            hideSource: false
        }
    }
    RoundedShape {
        anchors.fill: parent
        radius: 1000
        borderWidth: 2
        borderColor: loupe.color
        borderAlign: -1
    }
}
