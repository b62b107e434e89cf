import QtQuick
import Tarnwick.Ui

// The gateway's home notice: a pressable card with the notice's title and summary and a close
// button that dismisses it; both are Tab stops and take a screen reader's Press.
Pressable {
    id: root

    property string title
    property string summary
    signal opened()
    signal dismissed()

    objectName: "noticeCard"
    implicitHeight: Math.max(texts.implicitHeight, closeButton.height) + 24
    Accessible.name: title
    Accessible.description: summary
    onClicked: root.opened()

    RoundedShape {
        anchors.fill: parent
        radius: 16
        color: Theme.colors.secondaryContainer
        borderColor: Theme.colors.primary
        borderWidth: root.keyFocus ? 2 : 0
        mirrored: root.LayoutMirroring.enabled
    }
    GlyphIcon {
        id: mark
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        name: "homeInfo"
        size: 22
        color: Theme.colors.onSecondaryContainer
    }
    Column {
        id: texts
        anchors.left: mark.right
        anchors.leftMargin: 12
        anchors.right: closeButton.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        AppText {
            width: parent.width
            role: AppTextStyle.Headline
            text: root.title
            color: Theme.colors.onSecondaryContainer
            elide: Text.ElideRight
            maximumLineCount: 1
            Accessible.ignored: true
        }
        AppText {
            width: parent.width
            visible: root.summary.length > 0
            role: AppTextStyle.Footnote
            text: root.summary
            color: Theme.colors.onSecondaryContainer
            elide: Text.ElideRight
            wrapMode: Text.Wrap
            maximumLineCount: 2
            Accessible.ignored: true
        }
    }
    Pressable {
        id: closeButton
        objectName: "noticeClose"
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        width: 32
        height: 32
        Accessible.name: Texts.close
        onClicked: root.dismissed()
        RoundedShape {
            anchors.fill: parent
            radius: 1000
            color: "transparent"
            borderColor: Theme.colors.primary
            borderWidth: closeButton.keyFocus ? 2 : 0
        }
        GlyphIcon {
            anchors.centerIn: parent
            name: "cross"
            size: 18
            color: Theme.colors.onSecondaryContainer
        }
    }
}
