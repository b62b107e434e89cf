import QtQuick
import Tarnwick.Ui

// A modal side sheet: the scrim fades in with the ease curve while the sheet slides in from the
// edge away from the sidebar (the right, the left when mirrored; 300 ms in, 200 ms out); it can
// be dragged back toward that edge.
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
        Accessible.name: Texts.dismiss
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
        // From the far edge of the reading direction, the sidebar's opposite.
        x: sheet.mirrored ? width * (frame.route.sideProgress - 1)
                          : frame.width - width * frame.route.sideProgress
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
