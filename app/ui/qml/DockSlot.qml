import QtQuick
import Tarnwick.Ui

// One slot of the navigation dock for keyboards and assistive technology: a button named by
// its label, the focus highlight, and the full label as a tooltip where it is cut. The bar
// paints the glyph and label and takes the pointer presses.
Item {
    id: slot

    property string label
    property bool current: false
    property bool cut: false
    signal activated

    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: slot.label
    Accessible.selectable: true
    Accessible.selected: slot.current
    Accessible.focusable: true
    Accessible.onPressAction: if (ModalGate.reaches(slot)) slot.activated()
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter
                || event.key === Qt.Key_Space || event.key === Qt.Key_Select) {
            event.accepted = true
            slot.activated()
        }
    }

    RoundedShape {
        anchors.fill: parent
        radius: 1000
        visible: slot.activeFocus
        color: Theme.colors.withOpacity(Theme.colors.onSurface, 0.1)
        borderColor: Theme.colors.primary
        borderWidth: 2
        mirrored: LayoutMirroring.enabled
    }
    HoverHandler {
        id: hover
        enabled: slot.cut
    }
    RoundedShape {
        anchors.bottom: parent.top
        anchors.bottomMargin: 12
        anchors.horizontalCenter: parent.horizontalCenter
        visible: slot.cut && hover.hovered
        width: tip.implicitWidth + 16
        height: tip.implicitHeight + 8
        radius: 8
        color: Theme.colors.inverseSurface
        AppText {
            id: tip
            anchors.centerIn: parent
            role: AppTextStyle.Caption1
            text: slot.label
            textFormat: Text.PlainText
            color: Theme.colors.onInverseSurface
        }
    }
}
