pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes
import QtQuick.Templates as T
import Tarnwick.Shell
import Tarnwick.Ui

// The toast column above every page: newest at the top, in the top-right corner. `model` is a
// StatusToastModel or null (no toasts).
Item {
    id: overlay
    property StatusToastModel model: null

    // Material easing as cubic control points. A reverse animation plays its curve mirrored
    // (1 - c(1 - t)), so the hide animations below use the mirrored points.
    readonly property var emphasizedDecelerate: [0.05, 0.7, 0.1, 1.0, 1.0, 1.0]
    readonly property var easeOut: [0.0, 0.0, 0.58, 1.0, 1.0, 1.0]
    readonly property var mirroredEmphasizedAccelerate: [0.2, 0.85, 0.7, 1.0, 1.0, 1.0]
    readonly property var mirroredEaseIn: [0.0, 0.0, 0.58, 1.0, 1.0, 1.0]
    readonly property var mirroredEaseInCubic: [0.325, 0.81, 0.45, 0.945, 1.0, 1.0]

    // Widest card the window leaves room for: 4 px inset, 8 px margins on both sides.
    readonly property real cardMaxWidth: Math.max(0, Math.min(500, width - 4 - 16))

    Column {
        id: column
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: overlay.model ? overlay.model.topMargin : 8
        anchors.rightMargin: 4
        width: Math.max(0, overlay.width - 4)

        Repeater {
            model: overlay.model

            delegate: Item {
                id: slot
                required property string messageId
                required property string text
                required property string level
                required property bool entryVisible
                required property bool swiped
                required property bool hasAction
                required property string actionText
                // The level's colours: an error on the error container, the others on the
                // card surface (the block surface in a dark scheme).
                readonly property bool isError: level === "error"
                readonly property color containerColor: isError
                    ? Theme.colors.errorContainer
                    : Theme.colors.surfaceColor(Theme.dark ? SurfaceLevel.Block : SurfaceLevel.Card)
                readonly property color contentColor: isError ? Theme.colors.onErrorContainer
                                                              : Theme.colors.onSurfaceVariant
                readonly property color iconColor: level === "success" ? Theme.colors.success
                    : level === "warning" ? Theme.colors.warning
                    : contentColor

                // Driven by the show and hide animations, 0 to 1.
                property real sizeFactor: 0
                property real fade: 0
                property real settle: 0
                // A swiped toast leaves sideways only; it does not drop out.
                readonly property real settled: swiped ? 1 : settle

                property real dragOffset: 0
                property real dragStart: 0
                property real dragWidth: 0
                property bool dismissing: false

                objectName: "toast:" + messageId
                x: column.width - width
                width: card.width + 16
                height: (card.height + 2 + 8) * sizeFactor

                function grip() {
                    if (!overlay.model) return
                    dragWidth = card.width
                    springBack.stop()
                    dragStart = dragOffset
                    overlay.model.setDragging(messageId, true)
                }

                function release(velocity: real) {
                    if (dismissing || !overlay.model) return
                    if (!overlay.model.swipeDismisses(dragOffset, dragWidth, velocity)) {
                        overlay.model.setDragging(messageId, false)
                        springBack.start()
                        return
                    }
                    dismissing = true
                    slideOut.to = overlay.model.swipeTarget(dragOffset, dragWidth)
                    slideOut.start()
                }

                Component.onCompleted: {
                    if (entryVisible) show.start()
                    // 6.4's qmllint misreads Qt.callLater once QtQuick.Templates is imported.
                    else Qt.callLater(function() { if (overlay.model && !slot.entryVisible) overlay.model.removeMessage(slot.messageId) }) // qmllint disable type compiler
                }
                onEntryVisibleChanged: {
                    if (entryVisible) {
                        hide.stop()
                        show.start()
                    } else {
                        show.stop()
                        hide.start()
                    }
                }

                ParallelAnimation {
                    id: show
                    NumberAnimation { target: slot; property: "sizeFactor"; to: 1; duration: 360; easing.type: Easing.BezierSpline; easing.bezierCurve: overlay.emphasizedDecelerate }
                    NumberAnimation { target: slot; property: "fade"; to: 1; duration: 225; easing.type: Easing.BezierSpline; easing.bezierCurve: overlay.easeOut }
                    NumberAnimation { target: slot; property: "settle"; to: 1; duration: 450; easing.type: Easing.BezierSpline; easing.bezierCurve: overlay.emphasizedDecelerate }
                }

                // 300 ms: the card fades and rises first, then the slot closes; a swipe closes it in 200 ms.
                ParallelAnimation {
                    id: hide
                    SequentialAnimation {
                        PauseAnimation { duration: slot.swiped ? 0 : 120 }
                        NumberAnimation { target: slot; property: "sizeFactor"; to: 0; duration: slot.swiped ? 200 : 180; easing.type: Easing.BezierSpline; easing.bezierCurve: overlay.mirroredEmphasizedAccelerate }
                    }
                    NumberAnimation { target: slot; property: "fade"; to: 0; duration: slot.swiped ? 100 : 150; easing.type: Easing.BezierSpline; easing.bezierCurve: overlay.mirroredEaseIn }
                    NumberAnimation { target: slot; property: "settle"; to: 0; duration: 180; easing.type: Easing.BezierSpline; easing.bezierCurve: overlay.mirroredEaseInCubic }
                    onFinished: if (overlay.model && !slot.entryVisible) overlay.model.removeMessage(slot.messageId)
                }

                NumberAnimation {
                    id: springBack
                    target: slot; property: "dragOffset"; to: 0; duration: 300
                    easing.type: Easing.BezierSpline; easing.bezierCurve: overlay.emphasizedDecelerate
                }
                NumberAnimation {
                    id: slideOut
                    target: slot; property: "dragOffset"; duration: 200
                    easing.type: Easing.BezierSpline; easing.bezierCurve: overlay.easeOut
                    onFinished: if (overlay.model) overlay.model.cancel(slot.messageId, true)
                }

                Item {
                    id: card
                    // Announced by a screen reader as it appears.
                    Accessible.role: Accessible.AlertMessage
                    Accessible.name: slot.text
                    x: 8 + slot.dragOffset
                    y: 2 + (1 - slot.settled) * -16
                    width: Math.min(overlay.cardMaxWidth, content.implicitWidth + 32)
                    height: Math.max(52, content.implicitHeight + 20)
                    scale: 0.94 + 0.06 * slot.settled
                    opacity: slot.fade * card.aside * (overlay.model ? overlay.model.swipeOpacity(slot.dragOffset, slot.dragWidth) : 1)

                    // A toast never hides what the user reaches for: under the mouse a toast
                    // without a button of its own fades aside, so what lies beneath shows and
                    // takes the clicks; it comes back while it is swiped.
                    readonly property bool stepsAside: swipe.passThrough && !drag.active && !swipe.active
                    property real aside: stepsAside ? 0.12 : 1
                    Behavior on aside {
                        NumberAnimation { duration: 150; easing.type: Easing.OutCubic }
                    }
                    HoverHandler {
                        id: hover
                        enabled: !slot.hasAction
                    }

                    // The mouse's swipe while the toast stands aside: a press goes on to what
                    // lies beneath, only a sideways drag is taken over.
                    StatusSwipeArea {
                        id: swipe
                        anchors.fill: parent
                        enabled: slot.entryVisible && !slot.dismissing
                        passThrough: hover.hovered && !slot.hasAction
                        onActiveChanged: if (active) slot.grip()
                        onTranslationChanged: if (active && !slot.dismissing) slot.dragOffset = slot.dragStart + translation
                        onReleased: velocity => slot.release(velocity)
                    }

                    // Elevation 3: two soft layers of the shadow colour.
                    Rectangle { anchors.fill: parent; anchors.topMargin: 3; anchors.bottomMargin: -3; radius: 20; color: "#000000"; opacity: 0.08 }
                    Rectangle { anchors.fill: parent; anchors.topMargin: 1; anchors.bottomMargin: -1; radius: 20; color: "#000000"; opacity: 0.10 }
                    Rectangle { objectName: "toastFill:" + slot.messageId; anchors.fill: parent; radius: 20; color: slot.containerColor }

                    Row {
                        id: content
                        anchors.left: parent.left
                        anchors.leftMargin: 16
                        anchors.verticalCenter: parent.verticalCenter

                        LevelGlyph {
                            id: glyph
                            anchors.verticalCenter: parent.verticalCenter
                            visible: slot.level !== "info"
                            level: slot.level
                            color: slot.iconColor
                        }
                        Item { width: 12; height: 1; visible: glyph.visible }
                        Text {
                            id: label
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.max(0, Math.min(implicitWidth, overlay.cardMaxWidth - 32
                                                        - (glyph.visible ? 32 : 0)
                                                        - (action.visible ? action.implicitWidth + 16 : 0)))
                            text: slot.text
                            // Core messages carry names from profiles: never read as markup.
                            textFormat: Text.PlainText
                            color: slot.contentColor
                            font.pixelSize: 15
                            font.weight: 600
                            lineHeight: 20
                            lineHeightMode: Text.FixedHeight
                            wrapMode: Text.Wrap
                            maximumLineCount: 3
                            elide: Text.ElideRight
                        }
                        Item { width: 16; height: 1; visible: action.visible }
                        T.Button {
                            id: action
                            anchors.verticalCenter: parent.verticalCenter
                            visible: slot.hasAction
                            enabled: slot.entryVisible && !slot.dismissing
                            text: slot.actionText
                            implicitWidth: contentItem.implicitWidth + 24 // qmllint disable compiler
                            implicitHeight: 32
                            contentItem: Text {
                                text: action.text
                                textFormat: Text.PlainText
                                color: slot.contentColor
                                font.pixelSize: 13
                                font.weight: 600
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                            }
                            background: Rectangle {
                                radius: 16
                                color: slot.contentColor
                                opacity: action.down ? 0.2 : action.hovered ? 0.16 : 0.12
                            }
                            Accessible.role: Accessible.Button
                            Accessible.name: action.text
                            Accessible.onPressAction: if (action.enabled) action.clicked()
                            onClicked: if (overlay.model) overlay.model.runAction(slot.messageId)
                        }
                    }

                    DragHandler {
                        id: drag
                        target: null
                        yAxis.enabled: false
                        // Touch, and a toast with a button: it takes the press, as its button does.
                        enabled: slot.entryVisible && !slot.dismissing && !swipe.passThrough
                        onActiveChanged: {
                            if (active) slot.grip()
                            else slot.release(centroid.velocity.x)
                        }
                        onTranslationChanged: if (active && !slot.dismissing) slot.dragOffset = slot.dragStart + translation.x
                    }
                }
            }
        }
    }

    // The level glyphs on the 24 grid, drawn at 20 px with 1.8-unit round strokes.
    component LevelGlyph: Item {
        id: glyphRoot
        property string level
        property color color
        implicitWidth: 20
        implicitHeight: 20

        Shape {
            width: 24
            height: 24
            scale: 20 / 24
            transformOrigin: Item.TopLeft
            ShapePath {
                strokeColor: glyphRoot.color
                strokeWidth: 1.8
                fillColor: "transparent"
                capStyle: ShapePath.RoundCap
                joinStyle: ShapePath.RoundJoin
                PathSvg {
                    path: glyphRoot.level === "warning"
                          ? "M 14.651 6.608 L 19.957 16.630 A 2.5 2.5 0 0 1 17.748 20.300 L 6.252 20.300 A 2.5 2.5 0 0 1 4.043 16.630 L 9.349 6.608 A 3 3 0 0 1 14.651 6.608 Z"
                          : "M 3.2 12 A 8.8 8.8 0 1 1 20.8 12 A 8.8 8.8 0 1 1 3.2 12 Z"
                }
            }
            ShapePath {
                strokeColor: glyphRoot.color
                strokeWidth: 1.8
                fillColor: "transparent"
                capStyle: ShapePath.RoundCap
                joinStyle: ShapePath.RoundJoin
                PathSvg {
                    path: glyphRoot.level === "success" ? "M 7.59 12.3 L 10.49 15.2 L 16.41 8.79"
                        : glyphRoot.level === "warning" ? "M 12 9 L 12 12.1"
                        : "M 12 7.3 L 12 12.2"
                }
            }
            ShapePath {
                strokeColor: "transparent"
                fillColor: glyphRoot.level === "success" ? "transparent" : glyphRoot.color
                PathSvg {
                    path: glyphRoot.level === "warning"
                          ? "M 10.6 16.2 A 1.4 1.4 0 1 1 13.4 16.2 A 1.4 1.4 0 1 1 10.6 16.2 Z"
                          : "M 10.6 16.5 A 1.4 1.4 0 1 1 13.4 16.5 A 1.4 1.4 0 1 1 10.6 16.5 Z"
                }
            }
        }
    }
}
