import QtQuick
import Tarnwick.Ui

// One site: its favicon (the first letter on the primary container until it loads, and when it
// cannot) above its name.
Item {
    id: root

    property string name
    property string icon
    property string letter
    signal activated()

    SurfaceScope.raised: true
    Accessible.role: Accessible.Button
    Accessible.name: name
    Accessible.onPressAction: if (ModalGate.reaches(root)) root.activated()

    RoundedShape {
        anchors.fill: parent
        radius: 20
        color: Theme.colors.surfaceColor(root.SurfaceScope.level)
        mirrored: root.LayoutMirroring.enabled
    }
    RoundedShape {
        anchors.fill: parent
        radius: 20
        color: Theme.colors.withOpacity(Theme.colors.onSurface,
                                        touch.pressed ? 0.1 : touch.containsMouse ? 0.04 : 0)
        mirrored: root.LayoutMirroring.enabled
    }
    MouseArea {
        id: touch
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.activated()
    }
    Column {
        anchors.centerIn: parent
        width: parent.width - 16
        spacing: 8
        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 32
            height: 32
            RoundedShape {
                objectName: "siteLetter"
                anchors.fill: parent
                radius: 8
                visible: favicon.status !== Image.Ready
                color: Theme.colors.primaryContainer
                mirrored: root.LayoutMirroring.enabled
                AppText {
                    anchors.centerIn: parent
                    role: AppTextStyle.Headline
                    emphasized: true
                    color: Theme.colors.onPrimaryContainer
                    text: root.letter
                }
            }
            Image {
                id: favicon
                anchors.fill: parent
                source: root.icon
                sourceSize.width: 64
                sourceSize.height: 64
                asynchronous: true
                smooth: true
                visible: status === Image.Ready
            }
        }
        AppText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            role: AppTextStyle.Footnote
            text: root.name
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
}
