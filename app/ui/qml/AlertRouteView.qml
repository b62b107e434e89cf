import QtQuick
import Tarnwick.Ui

// One floating dialog on the overlay: the tinted veil behind it and the card springing in from
// 1.2× while fading in; closing keeps the card's size and fades it out.
FocusScope {
    id: view

    required property AlertRoute route
    required property Component content
    property var contentProperties: ({})
    property Item body: null
    readonly property color scrim: Theme.colors.alertScrim

    anchors.fill: parent
    SurfaceScope.level: Theme.dark ? SurfaceLevel.Block : SurfaceLevel.Card

    Keys.onEscapePressed: view.route.dismiss()

    // The veil: the scrim colour fading in with the spring; glass above folds it in.
    LiquidGlassVeil {
        anchors.fill: parent
        color: Qt.rgba(view.scrim.r, view.scrim.g, view.scrim.b,
                       view.scrim.a * Math.max(0, Math.min(1, view.route.progress)))
        Accessible.role: Accessible.Button
        Accessible.name: view.route.dismissible ? Texts.dismiss : ""
        Accessible.ignored: !view.route.dismissible
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            onClicked: view.route.dismiss()
            onWheel: function (wheel) { wheel.accepted = true }
        }
    }

    // Faded without an offscreen group, so the card's glass still sees the page behind.
    LiquidGlassFade {
        id: holder
        anchors.centerIn: parent
        width: view.body ? Math.min(view.body.implicitWidth, view.width) : 0 // qmllint disable compiler
        height: view.body ? Math.min(view.body.implicitHeight, view.height) : 0 // qmllint disable compiler
        scale: view.route.scale
        value: view.route.progress
    }

    Component.onCompleted: {
        var properties = Object.assign({ alertRoute: view.route,
                                           width: Qt.binding(() => holder.width),
                                           height: Qt.binding(() => holder.height) },
                                         view.contentProperties)
        view.body = view.content.createObject(holder, properties) as Item
        if (view.body) view.body.forceActiveFocus(Qt.PopupFocusReason)
    }
}
