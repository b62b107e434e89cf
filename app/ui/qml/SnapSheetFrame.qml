import QtQuick
import Tarnwick.Ui

// A bottom snap sheet: presented on springs from below, resting at its stops, dragged,
// stretched and flung by its body, shrunk a little behind a second snap sheet.
RouteFrame {
    id: frame

    // A node of its own, so a screen reader reaches the page only while it is the top route.
    Accessible.role: Accessible.Pane

    readonly property var background: option("backgroundColor")
    // A snap sheet's frame always shows a snap sheet route.
    readonly property SnapSheetRoute sheetRoute: snapSheetRoute
    readonly property SnapSheetModel sheetModel: sheetRoute.sheet
    readonly property real cover: sheetRoute.covered ? route.secondary : 0
    readonly property real scaleValue: sheetModel.coverScale(cover)
    readonly property real contentHeight: page && page.implicitHeight > 0 ? page.implicitHeight // qmllint disable compiler
                                                                          : Infinity
    property real keyboard: 0
    property Item scrollView: null

    anchors.fill: parent
    content: holder

    onHeightChanged: sheetModel.setViewport(height, keyboard)
    onKeyboardChanged: sheetModel.setViewport(height, keyboard)
    onContentHeightChanged: sheetModel.setContentHeight(contentHeight)
    Component.onCompleted: {
        sheetModel.setViewport(height, keyboard)
        sheetModel.setContentHeight(contentHeight)
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.colors.modalScrim
        opacity: frame.route.progress
        MouseArea {
            anchors.fill: parent
            onClicked: frame.sheetRoute.dismiss()
        }
    }

    SheetDragArea {
        id: body
        objectName: "snapSheet"
        model: frame.sheetModel
        scrollView: frame.scrollView
        width: frame.width
        height: Math.max(frame.sheetModel.height, frame.sheetModel.minHeight) + frame.keyboard
        y: frame.sheetModel.translateY(frame.route.progress, frame.cover)
        transform: Scale {
            origin.x: body.width / 2
            xScale: frame.scaleValue
            yScale: frame.scaleValue
        }

        SheetSurface {
            anchors.fill: parent
            topLeftRadius: 28
            topRightRadius: 28
            surfaceColor: frame.background !== undefined ? frame.background
                                                         : Theme.colors.surfaceColor(SurfaceLevel.Page)
        }
        // Taps on the sheet never reach the scrim.
        MouseArea {
            anchors.fill: parent
        }
        Item {
            id: holder
            width: parent.width
            height: frame.sheetModel.height
            clip: true
            SheetProvider.type: SheetType.BottomSheet
            SheetHooks.overhang: frame.sheetModel
            Theme.elevate: true
        }
    }
}
