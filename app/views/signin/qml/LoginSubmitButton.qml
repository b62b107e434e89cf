import QtQuick
import Tarnwick.Ui

// The filled button that ends every sign-in form: as wide as its parent, a little apart from the
// fields above it, disabled while it has no action.
Item {
    id: root

    property string label
    property bool actionable: true

    signal activated()

    width: parent ? parent.width : implicitWidth
    implicitWidth: button.implicitWidth
    implicitHeight: button.implicitHeight + 16

    TonalFilledButton {
        id: button
        y: 16
        width: root.width
        text: root.label
        enabled: root.actionable
        onClicked: root.activated()
    }
}
