import QtQuick
import Tarnwick.Ui

// A 36 x 36 circle holding one emoji.
Item {
    id: root

    property string emoji

    implicitWidth: 36
    implicitHeight: 36
    Accessible.role: Accessible.Graphic
    Accessible.name: emoji

    RoundedShape {
        anchors.fill: parent
        radius: 18
        color: Theme.colors.surfaceContainerHighest
    }
    EmojiText {
        anchors.centerIn: parent
        role: AppTextStyle.Title3
        content: root.emoji
        clip: false
    }
}
