import QtQuick
import Tarnwick.Ui

// One line of the checkout's summary: label at the start, amount at the end.
Item {
    id: root

    property string label
    property string value
    property bool strong: false

    implicitHeight: Math.max(start.implicitHeight, end.implicitHeight)

    AppText {
        id: start
        // Anchored, so that it starts at the reading side under mirroring.
        anchors.left: parent.left
        width: root.width - end.width - 12
        anchors.verticalCenter: parent.verticalCenter
        text: root.label
    }
    AppText {
        id: end
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        role: root.strong ? AppTextStyle.Title2 : AppTextStyle.Body
        emphasized: root.strong
        text: root.value
    }
}
