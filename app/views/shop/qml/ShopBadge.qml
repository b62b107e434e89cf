import QtQuick
import Tarnwick.Ui

// A pill of small emphasised text, 8 in from the sides and 2 from top and bottom.
Rectangle {
    id: root

    property string text
    property color textColor: "#5C4200"

    implicitWidth: label.implicitWidth + 16
    implicitHeight: label.implicitHeight + 4
    radius: height / 2
    color: "#F5D67A"

    AppText {
        id: label
        anchors.centerIn: parent
        role: AppTextStyle.Caption1
        emphasized: true
        color: root.textColor
        text: root.text
        textFormat: Text.PlainText
    }
}
