import QtQuick

// The floor: one text that changes once a second on a plain window.
Rectangle {
    color: "white"

    property int second: 0

    Timer {
        interval: 1000
        running: true
        repeat: true
        onTriggered: parent.second += 1
    }
    Text {
        anchors.centerIn: parent
        text: "Hello, world " + parent.second
        font.pixelSize: 24
    }
}
