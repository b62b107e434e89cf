import QtQuick
import Tarnwick.Ui

// A modal side sheet: the scrim fades in with the ease curve while the sheet slides in from the
// right edge (300 ms in, 200 ms out); it can be dragged back toward the edge.
RouteFrame {
    id: frame

    // A node of its own, so a screen reader reaches the page only while it is the top route.
    Accessible.role: Accessible.Pane

    readonly property var background: option("backgroundColor")

    anchors.fill: parent
    content: holder

    Rectangle {
        anchors.fill: parent
        color: Theme.colors.modalScrim
        opacity: frame.route.barrier
        Accessible.role: Accessible.Button
        Accessible.name: "Dismiss"
        MouseArea {
            anchors.fill: parent
            onClicked: frame.navigator.dismiss(frame.route)
        }
    }

    DragBackArea {
        id: sheet
        objectName: "sideSheet"
        route: frame.route
        mirrored: frame.LayoutMirroring.enabled
        width: Math.min(Sheets.sideSheetWidth(frame.width), frame.width)
        height: frame.height
        // Always from the right edge, whatever the text direction.
        x: frame.width - width * frame.route.sideProgress
        LayoutMirroring.enabled: false

        SheetSurface {
            anchors.fill: parent
            surfaceColor: frame.background !== undefined ? frame.background
                                                         : Theme.colors.surfaceColor(SurfaceLevel.Page)
        }
        Item {
            id: holder
            anchors.fill: parent
            clip: true
            LayoutMirroring.enabled: frame.LayoutMirroring.enabled
            LayoutMirroring.childrenInherit: true
            SheetProvider.type: frame.option("sheetType", SheetType.SideSheet)
            Theme.elevate: true
        }
    }
}
