import QtQuick
import Tarnwick.Ui

// One page of a navigator: the shared-axis slide and fades in compact windows (and inside
// sheets), the cross-fade in wide ones, and the drag-back slide over both.
RouteFrame {
    id: frame

    // A node of its own, so a screen reader reaches the page only while it is the top route.
    Accessible.role: Accessible.Pane

    readonly property real dir: LayoutMirroring.enabled ? -1 : 1
    readonly property color pageColor: Theme.colors.surfaceColor(SurfaceLevel.Page)
    readonly property bool fades: route.kind === RouteKind.DesktopPage
    readonly property bool sharedAxis: !fades

    anchors.fill: parent
    content: holder
    // A page fully covered by the page above paints nothing.
    visible: route.dragging || (sharedAxis ? route.innerFade > 0 : route.secondary < 1)

    // Washes out the page below while this one arrives or leaves.
    Rectangle {
        anchors.fill: parent
        color: frame.pageColor
        opacity: frame.sharedAxis ? frame.route.backdrop : 0
        visible: opacity > 0
    }

    DragBackArea {
        id: dragBack
        anchors.fill: parent
        route: frame.route
        mirrored: frame.LayoutMirroring.enabled
        enabled: !frame.route.ignorePointers
        opacity: frame.fades ? frame.route.fade : (frame.route.outerFade > 0 ? 1 : 0)

        transform: Translate {
            x: frame.width * frame.dir
               * (frame.route.dragOffset + (frame.sharedAxis ? frame.route.outerOffset : 0))
        }

        // The solid base of the outer fade.
        Rectangle {
            anchors.fill: parent
            color: frame.pageColor
            visible: frame.sharedAxis && frame.route.outerFade > 0 && frame.route.outerFade < 1
        }

        Item {
            id: inner
            anchors.fill: parent
            visible: !frame.sharedAxis || frame.route.innerFade > 0
            transform: Translate {
                x: frame.sharedAxis ? frame.width * frame.dir * frame.route.innerOffset : 0
            }

            Rectangle {
                anchors.fill: parent
                color: frame.pageColor
                visible: frame.route.opaqueBox || frame.route.innerFill
            }
            Item {
                id: holder
                anchors.fill: parent
                SheetProvider.type: frame.option("sheetType", SheetType.None)
            }
            Rectangle {
                anchors.fill: parent
                color: frame.pageColor
                opacity: 1 - frame.route.innerFade
                visible: frame.sharedAxis && opacity > 0
            }
        }

        Rectangle {
            anchors.fill: parent
            color: frame.pageColor
            opacity: 1 - frame.route.outerFade
            visible: frame.sharedAxis && opacity > 0 && frame.route.outerFade > 0
        }
    }
}
