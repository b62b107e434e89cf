import QtQuick
import QtQuick.Controls

// Placeholder root page until the navigation shell lands.
Rectangle {
    id: root
    implicitWidth: 960
    implicitHeight: 640
    color: "#f4f5f7"

    Column {
        anchors.centerIn: parent
        spacing: 12
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Tarnwick"
            font.pixelSize: 40
            font.weight: Font.DemiBold
            color: "#1c1f26"
        }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 180; height: 6; radius: 3
            color: "#3a6df0"
        }
    }

    // A question of the start-up (a settings store that did not open): confirm or cancel.
    Dialog {
        id: tip
        anchors.centerIn: parent
        modal: true
        title: tipDialog.title
        property bool answered: false
        Label { text: tipDialog.text; wrapMode: Text.Wrap; width: Math.min(420, root.width - 64) }
        footer: DialogButtonBox {
            Button { text: tipDialog.cancelText; DialogButtonBox.buttonRole: DialogButtonBox.RejectRole }
            Button { text: tipDialog.confirmText; DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole }
        }
        onOpened: answered = false
        onAccepted: { answered = true; tipDialog.answer(true) }
        onClosed: if (!answered) tipDialog.answer(false)
    }
    Connections {
        target: tipDialog
        function onRequested() { tip.open() }
    }
}
