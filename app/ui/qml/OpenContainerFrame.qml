import QtQuick
import Tarnwick.Ui

// An open container's page: a window grows from the closed element's rectangle to the whole
// navigator, its colour and corners morphing to the page's, with a copy of the element scaled
// into it and the page fading in over it; closing shrinks it back onto where the element is
// now. Once settled (or dragged back) the page stands alone and the drag-back slide moves it.
RouteFrame {
    id: frame

    // A node of its own, so a screen reader reaches the page only while it is the top route.
    Accessible.role: Accessible.Pane

    readonly property Item source: option("source") || null
    readonly property real closedRadius: option("closedRadius", 0)
    // The element's rectangle in the window, when only that came (a page opened by its id).
    readonly property rect givenRect: option("closedRect", Qt.rect(0, 0, 0, 0))
    readonly property color pageColor: Theme.colors.surfaceColor(SurfaceLevel.Page)
    readonly property color closedColor: option("closedColor", pageColor)
    readonly property rect full: Qt.rect(0, 0, width, height)
    // The closed element's place in the navigator: taken at the push and again before closing.
    property rect closedRect: Qt.rect(0, 0, 0, 0)
    readonly property bool settled: route.containerSettled
    readonly property real fade: route.containerFade
    readonly property rect window: (route.containerProgress, route.containerSettled,
                                    route.containerWindow(closedRect, full))
    readonly property bool hasClosed: closedRect.width > 0 && closedRect.height > 0

    anchors.fill: parent
    content: holder

    function measure() {
        if (!frame.navigator)
            return
        const src = frame.source
        // Opened by page id: only the element's rectangle in the window came along.
        if (!src && frame.givenRect.width > 0 && frame.givenRect.height > 0) {
            frame.closedRect = frame.navigator.mapFromItem(null, frame.givenRect)
            return
        }
        if (!src || !src.visible && src.width === 0)
            return
        const r = src.mapToItem(frame.navigator, 0, 0, src.width, src.height)
        if (r.width > 0 && r.height > 0)
            frame.closedRect = r
    }
    Component.onCompleted: measure()
    // The element may have moved while the page was open.
    Connections {
        target: frame.route
        function onFrameChanged() {
            if (frame.route.popped && !frame.remeasured && !frame.route.dragging) {
                frame.remeasured = true
                // 6.4's qmllint takes Qt.callLater for a property of unknown type.
                Qt.callLater(frame.measure) // qmllint disable type compiler
            }
        }
    }
    property bool remeasured: false

    DragBackArea {
        id: dragBack
        anchors.fill: parent
        route: frame.route
        mirrored: frame.LayoutMirroring.enabled
        enabled: !frame.route.popped

        transform: Translate {
            x: frame.width * (frame.LayoutMirroring.enabled ? -1 : 1) * frame.route.dragOffset
        }

        RoundedShape {
            id: windowShape
            objectName: "containerWindow"
            x: frame.window.x
            y: frame.window.y
            width: frame.window.width
            height: frame.window.height
            radius: (frame.route.containerProgress, frame.route.containerRadius(frame.closedRadius))
            color: frame.settled ? frame.pageColor
                                 : Qt.tint(frame.closedColor, Qt.rgba(frame.pageColor.r,
                                      frame.pageColor.g, frame.pageColor.b, frame.fade))
            clip: !frame.settled

            // The closed element carried along, scaled into the window.
            Loader {
                id: closedCopy
                objectName: "containerClosedCopy"
                active: !frame.settled && frame.hasClosed && !!frame.option("closedComponent")
                sourceComponent: frame.option("closedComponent") || null
                width: frame.closedRect.width
                height: frame.closedRect.height
                enabled: false
                Accessible.ignored: true
                activeFocusOnTab: false
                transform: Scale {
                    xScale: (frame.route.containerProgress,
                             frame.route.containerScale(frame.closedRect, frame.full))
                    yScale: xScale
                }
            }

            Item {
                id: holder
                width: frame.width
                height: frame.height
                opacity: frame.fade
                // An invisible page takes no presses.
                enabled: frame.fade > 0
            }
        }
    }
}
