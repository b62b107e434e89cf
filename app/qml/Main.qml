import QtQuick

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
}
