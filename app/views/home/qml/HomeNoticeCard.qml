import QtQuick
import Tarnwick.Ui

// The gateway's home notice: a tappable card with the notice's title and summary and a close
// button that dismisses it.
Item {
    id: root

    property string title
    property string summary
    // A tap opens the notice only where its page is built.
    property bool opens: true
    signal opened()
    signal dismissed()

    implicitHeight: Math.max(texts.implicitHeight, closeButton.height) + 24
    Accessible.role: Accessible.Button
    Accessible.name: title

    RoundedShape {
        anchors.fill: parent
        radius: 16
        color: Theme.colors.secondaryContainer
        mirrored: root.LayoutMirroring.enabled
    }
    MouseArea {
        objectName: "noticeCard"
        anchors.fill: parent
        enabled: root.opens
        cursorShape: Qt.PointingHandCursor
        onClicked: root.opened()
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
        }
    }
    Item {
        id: closeButton
        objectName: "noticeClose"
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        width: 32
        height: 32
        Accessible.role: Accessible.Button
        Accessible.name: Texts.close
        GlyphIcon {
            anchors.centerIn: parent
            name: "cross"
            size: 18
            color: Theme.colors.onSecondaryContainer
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: root.dismissed()
        }
    }
}
