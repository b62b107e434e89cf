import QtQuick
import Tarnwick.Ui

// One line of text not yet arrived: as tall as a line of `role`, with a pill of the font's
// size centred in it.
Item {
    id: root

    property int role: AppTextStyle.Body
    property bool emphasized: false

    implicitWidth: 120
    implicitHeight: line.implicitHeight
    clip: true
    Accessible.ignored: true

    AppText {
        id: line
        role: root.role
        emphasized: root.emphasized
        text: " "
        visible: false
    }
    SkeletonPill {
        anchors.verticalCenter: parent.verticalCenter
        width: root.width
        height: Theme.theme.fontSize(root.role, MediaScope.textScale)
    }
}
