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

    // Safe mode: a corner banner over everything.
    Item {
        anchors.top: parent.top
        anchors.right: parent.right
        width: 96; height: 96
        clip: true
        visible: safeMode.value === true
        z: 100
        Rectangle {
            width: 136; height: 20
            x: 96 - width / 2 - 14; y: 18
            rotation: 45
            color: "#A0B71C1C"
            Text {
                anchors.centerIn: parent
                text: "SAFE MODE"
                color: "white"
                font.pixelSize: 10
                scale: 1.02  // 10.2 px: pixel sizes are whole numbers
                font.weight: Font.Black
                style: Text.Raised; styleColor: "#80000000"
            }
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
