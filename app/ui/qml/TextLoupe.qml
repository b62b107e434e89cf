pragma ComponentBehavior: Bound
import QtQuick
import Tarnwick.Ui

// The magnifier above the caret while a selection handle or the caret is dragged by touch: a pill
// of 80 x 47.5 that magnifies by 1.25, floats 26 above the line, follows the finger sideways and
// rises and fades in when shown. `caret` and `gesture` are in the loupe's parent's coordinates;
// `source` is the item whose content it magnifies.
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
    // 0 hidden, 1 shown; runs over 150 ms each time the loupe is shown.
    property real inOut: 0
    readonly property real shownFraction: inOutCurve.progress(inOut)
    // Where the loupe rests, trailing the placement by 45 ms.
    property real restX: topLeft.x
    property real restY: topLeft.y

    width: 80
    height: 47.5
    x: restX
    y: restY + (1 - shownFraction) * 26
    visible: inOut > 0
    opacity: shownFraction
    Accessible.ignored: true

    Behavior on restX {
        NumberAnimation { duration: loupe.MotionScope.ms(45); easing: inOutCurve.easing }
    }
    Behavior on restY {
        NumberAnimation { duration: loupe.MotionScope.ms(45); easing: inOutCurve.easing }
    }
    onShownChanged: {
        run.stop();
        run.to = shown ? 1 : 0;
        if (shown)
            inOut = 0;
        run.start();
    }
    NumberAnimation {
        id: run
        target: loupe
        property: "inOut"
        duration: loupe.MotionScope.ms(150)
    }
    EasingSampler {
        id: inOutCurve
        curve: EasingSampler.EaseOut
    }

    // One soft outer shadow (0x19000000, blur 11): layers spreading out from the outline.
    Repeater {
        model: 3
        delegate: RoundedShape {
            required property int index
            readonly property real grow: 0.4 + (index + 1) * 3.6
            x: -grow / 2
            y: -grow / 2
            width: loupe.width + grow
            height: loupe.height + grow
            radius: 1000
            color: "#19000000"
            opacity: (3 - index) / 6
        }
    }
    RoundedShape {
        anchors.fill: parent
        radius: 1000
        color: Theme.colors.surface
    }
    // The magnified content fills the pill through a mask. The software renderer runs no
    // shaders: there it shows inside the pill's straight part, where no corner shows past it.
    readonly property bool masked: GraphicsInfo.api !== GraphicsInfo.Software
                                   && GraphicsInfo.api !== GraphicsInfo.Unknown
    Item {
        id: lens
        anchors.fill: parent
        anchors.margins: loupe.masked ? 0 : 9
        clip: !loupe.masked
        ShaderEffectSource {
            id: magnified
            objectName: "loupeLens"
            // The focal point is the caret's vertical centre under the loupe's centre, magnified
            // by 1.25: the whole 80 x 47.5 shows a 64 x 38 patch of the source.
            readonly property point focal: loupe.parent && loupe.source
                ? loupe.parent.mapToItem(loupe.source, loupe.restX + 40,
                                         loupe.caret.y + loupe.caret.height / 2)
                : Qt.point(0, 0)
            x: -lens.anchors.margins
            y: -lens.anchors.margins
            sourceItem: loupe.source
            sourceRect: Qt.rect(focal.x - 32, focal.y - 19, 64, 38)
            width: 80
            height: 47.5
            live: loupe.visible
            hideSource: false
            // Under the mask it is only the mask's texture.
            visible: !loupe.masked
        }
    }
    ShaderEffect {
        objectName: "loupeMask"
        readonly property var source: magnified
        readonly property size pillSize: Qt.size(width, height)
        anchors.fill: parent
        visible: loupe.masked
        fragmentShader: "qrc:/qt/qml/Tarnwick/Ui/shaders/pill_mask.frag.qsb"
    }
    RoundedShape {
        anchors.fill: parent
        radius: 1000
        borderWidth: 2
        borderColor: loupe.color
        borderAlign: -1
    }
}
