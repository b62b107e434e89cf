pragma ComponentBehavior: Bound
import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Preferences

// The live miniature of the client in the colours, bar and glass set now. A change of colours or
// of bar style cross-fades from the miniature as it was; tapping a destination of its bar shows
// the chosen tab animation, and choosing another animation steps to the next page at once.
Item {
    id: root

    // Null for a moment as the page goes (its rows outlive it), so every binding guards it.
    required property ThemeViewModel model
    property int page: 0
    property int previousPage: -1
    readonly property ColorScheme target: model ? model.pageScheme : null
    readonly property bool floating: model ? model.floatingBar : true
    readonly property bool glass: model ? model.glassOn : false
    readonly property bool fade: model ? model.fadeTabs : false
    // What was shown before the last change, for the cross-fade.
    property ColorScheme lastScheme: null
    property bool lastFloating: true
    property bool lastGlass: false

    function select(index: int) {
        if (index === root.page) return
        slide.duration = root.fade ? 220 : 300
        slide.easing.type = root.fade ? Easing.InOutCubic : Easing.OutCubic
        root.previousPage = root.page
        root.page = index
        slide.restart()
    }
    // Fades the miniature as it was out over the new one.
    function crossFade() {
        if (!root.model) return
        ghost.scheme = root.lastScheme
        ghost.floating = root.lastFloating
        ghost.glass = root.lastGlass
        root.lastScheme = root.target
        root.lastFloating = root.floating
        root.lastGlass = root.glass
        if (ghost.scheme) fadeOut.restart()
    }

    // 16 below it, before the next row.
    implicitHeight: card.height + 16
    onTargetChanged: crossFade()
    onFloatingChanged: crossFade()
    onGlassChanged: crossFade()
    Component.onCompleted: {
        root.lastScheme = root.target
        root.lastFloating = root.floating
        root.lastGlass = root.glass
    }

    Connections {
        target: root.model
        function onTabAnimationSwitched() { root.select((root.page + 1) % 4) }
    }
    NumberAnimation {
        id: slide
        target: screen
        property: "progress"
        from: 0
        to: 1
        duration: 300
        onFinished: root.previousPage = -1
    }
    NumberAnimation {
        id: fadeOut
        target: ghost
        property: "opacity"
        from: 1
        to: 0
        duration: root.MotionScope.ms(300)
    }

    Item {
        id: card
        x: 16
        width: root.width - 32
        height: frame.height + 48
        SurfaceScope.raised: true
        RoundedShape {
            anchors.fill: parent
            radius: 28
            color: Theme.colors.surfaceColor(card.SurfaceScope.level)
        }
        Item {
            id: frame
            anchors.centerIn: parent
            width: 168
            height: 168 * 17 / 9
            clip: true
            Accessible.ignored: true
            MiniScreen {
                id: screen
                objectName: "liveMiniScreen"
                anchors.fill: parent
                cornerRadius: 28
                scheme: root.target
                floating: root.floating
                glass: root.glass
                page: root.page
                previousPage: root.previousPage
                fade: root.fade
            }
            MiniScreen {
                id: ghost
                anchors.fill: parent
                cornerRadius: 28
                opacity: 0
                visible: opacity > 0
                page: root.page
                previousPage: root.previousPage
                progress: screen.progress
                fade: root.fade
            }
            Repeater {
                model: 4
                MouseArea {
                    required property int index
                    objectName: "liveDestination_" + index
                    x: screen.barRect.x + index * screen.barRect.width / 4
                    y: screen.barRect.y
                    width: screen.barRect.width / 4
                    height: screen.barRect.height
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.select(index)
                }
            }
        }
    }
}
