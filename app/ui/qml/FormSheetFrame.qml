import QtQuick
import Tarnwick.Ui

// A form sheet: a card centred 40 from every edge (the keyboard adds to the bottom), at most
// 440 × 720, growing in with the dialogs' spring over the modal scrim.
RouteFrame {
    id: frame

    // A node of its own, so a screen reader reaches the page only while it is the top route.
    Accessible.role: Accessible.Pane

    readonly property var background: option("backgroundColor")
    property real keyboard: 0

    anchors.fill: parent
    content: holder

    // The scrim as a glass veil: glass panes above it fold its colour in instead of showing
    // it twice.
    LiquidGlassVeil {
        objectName: "formSheetVeil"
        anchors.fill: parent
        readonly property color scrim: Theme.colors.modalScrim
        color: Qt.rgba(scrim.r, scrim.g, scrim.b,
                       scrim.a * Math.max(0, Math.min(1, frame.route.barrier)))
        MouseArea {
            anchors.fill: parent
            onClicked: frame.navigator.dismiss(frame.route)
        }
    }

    Item {
        id: room
        anchors.fill: parent
        anchors.margins: 40
        anchors.bottomMargin: 40 + frame.keyboard

        SheetSurface {
            id: card
            objectName: "formSheet"
            anchors.centerIn: parent
            width: Math.min(440, room.width)
            height: Math.min(720, room.height,
                             frame.page && frame.page.implicitHeight > 0 ? frame.page.implicitHeight // qmllint disable compiler
                                                                        : 720)
            radius: 28
            surfaceColor: frame.background !== undefined ? frame.background
                                                         : Theme.colors.surfaceColor(SurfaceLevel.Page)
            scale: frame.route.alertScale
            opacity: frame.route.alertFade

            // Taps on the card never reach the scrim.
            MouseArea {
                anchors.fill: parent
            }
            Item {
                id: holder
                anchors.fill: parent
                clip: true
                SheetProvider.type: SheetType.FormSheet
                Theme.elevate: true
            }
        }
    }
}
