import QtQuick
import Tarnwick.Ui

// One popup route on the overlay: the layer that closes it on an outside press, and the popup
// placed at its anchor, growing out of it as a drop and going back into it when it closes.
FocusScope {
    id: view

    required property CommonPopupRoute route
    required property Component content
    property var contentProperties: ({})
    // What the menu inside reads to find its route.
    readonly property CommonPopupRoute popupRoute: route
    property Item body: null

    readonly property bool dark: Theme.dark
    readonly property int floatingLevel: dark ? SurfaceLevel.Block : SurfaceLevel.Card
    readonly property bool platterShown: frame.phase === PopupFrame.OpeningPlatter
        || frame.phase === PopupFrame.Returning
        || (frame.phase === PopupFrame.Shrinking && route.platter)

    anchors.fill: parent
    Theme.elevate: route.elevated
    SurfaceScope.level: floatingLevel

    Keys.onEscapePressed: route.handleDismiss()

    // A modal popup swallows the outside press that closes it; a non-modal one lets it through.
    MouseArea {
        anchors.fill: parent
        enabled: view.route.modal
        acceptedButtons: Qt.AllButtons
        Accessible.ignored: true
        onPressed: view.route.handleDismiss()
        onWheel: function (wheel) { wheel.accepted = true }
    }
    PointHandler {
        enabled: !view.route.modal
        acceptedButtons: Qt.AllButtons
        onActiveChanged: if (active) view.route.handleDismiss()
    }
    WheelHandler {
        enabled: !view.route.modal
        onWheel: view.route.handleDismiss()
    }

    PopupFrame {
        id: frame
        anchors.fill: parent
        route: view.route
        popupSize: view.body ? Qt.size(view.body.implicitWidth, view.body.implicitHeight) // qmllint disable compiler
                             : Qt.size(0, 0)
        mirrored: view.LayoutMirroring.enabled
        imageReady: String(view.route.sourceImage) !== ""
        surfaceColor: Theme.colors.surfaceColor(view.floatingLevel)
    }

    // The drop's own surface while it grows or returns; the menu cards stand bare on it.
    MenuCardShadow {
        visible: view.platterShown
        rect: frame.frame
        radius: frame.radius
        opacity: frame.shadowOpacity
    }
    // The card's drop, joined to the snapshot's drop by a goo neck.
    PopupMorphShape {
        anchors.fill: parent
        visible: view.platterShown
        frame: frame.frame
        radius: frame.radius
        drop: frame.source
        merge: frame.merge
        color: frame.fillColor
    }
    Image {
        visible: view.platterShown && frame.sourceOpacity > 0
        source: view.route.sourceImage
        x: frame.source.x
        y: frame.source.y
        width: frame.source.width
        height: frame.source.height
        opacity: frame.sourceOpacity
        smooth: true
    }

    Item {
        id: holder
        x: frame.contentOrigin.x
        y: frame.contentOrigin.y
        width: frame.card.width
        height: frame.card.height
        scale: frame.contentScale
        transformOrigin: Item.TopLeft
        visible: frame.phase !== PopupFrame.Hidden
        opacity: frame.contentOpacity
    }

    Component.onCompleted: {
        var properties = Object.assign({ width: Qt.binding(() => holder.width),
                                           height: Qt.binding(() => holder.height) },
                                         view.contentProperties)
        view.body = view.content.createObject(holder, properties) as Item
        if (view.body && view.route.modal)
            view.body.forceActiveFocus(Qt.PopupFocusReason)
    }
}
