import QtQuick

Rectangle {
    color: "white"

    Text {
        anchors.centerIn: parent
        text: "Hello, world"
        font.pixelSize: 24
    }
}
