import QtQuick
import Tarnwick.Ui

// A row card of the service page with free content: a leading part, a content column and a
// trailing part, its corners following its place in the group.
Item {
    id: root

    property int position: ItemPosition.StartAndEnd
    property bool tappable: true
    property Component leading
    property Component content
    property Component trailing
    property real trailingMaxWidth: width / 2
    signal tapped()

    readonly property real topRadius: ListRules.topRadius(position)
    readonly property real bottomRadius: ListRules.bottomRadius(position)

    SurfaceScope.raised: true
    implicitHeight: Math.max(56, contentSlot.implicitHeight + 20, leadSlot.implicitHeight + 16)
    activeFocusOnTab: tappable
    Accessible.role: Accessible.Button
    Accessible.onPressAction: if (root.tappable) root.tapped()
    Keys.onReturnPressed: if (root.tappable) root.tapped()
    Keys.onSpacePressed: if (root.tappable) root.tapped()

    RoundedShape {
        anchors.fill: parent
        topLeftRadius: root.topRadius
        topRightRadius: root.topRadius
        bottomLeftRadius: root.bottomRadius
        bottomRightRadius: root.bottomRadius
        color: Theme.colors.surfaceColor(root.SurfaceScope.level)
        borderColor: Theme.colors.primary
        borderWidth: root.activeFocus ? 2 : 0
        mirrored: root.LayoutMirroring.enabled
    }
    RoundedShape {
        anchors.fill: parent
        topLeftRadius: root.topRadius
        topRightRadius: root.topRadius
        bottomLeftRadius: root.bottomRadius
        bottomRightRadius: root.bottomRadius
        color: Theme.colors.withOpacity(Theme.colors.onSurface,
            touch.pressed && root.tappable ? 0.1 : touch.containsMouse && root.tappable ? 0.04 : 0)
        mirrored: root.LayoutMirroring.enabled
    }
    Rectangle {
        // The hairline under every row but the last of its group.
        visible: root.position === ItemPosition.Start || root.position === ItemPosition.Middle
        anchors.bottom: parent.bottom
        anchors.left: contentSlot.left
        anchors.right: parent.right
        height: 1 / Screen.devicePixelRatio
        color: Theme.theme.divider
    }
    MouseArea {
        id: touch
        anchors.fill: parent
        hoverEnabled: true
        enabled: root.tappable
        cursorShape: root.tappable ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: root.tapped()
    }
    Loader {
        id: leadSlot
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        sourceComponent: root.leading
    }
    Loader {
        id: contentSlot
        anchors.left: leadSlot.right
        anchors.leftMargin: 16
        anchors.right: trailSlot.left
        anchors.rightMargin: trailSlot.width > 0 ? 12 : 0
        anchors.verticalCenter: parent.verticalCenter
        sourceComponent: root.content
    }
    Loader {
        id: trailSlot
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        width: item ? Math.min((item as Item).implicitWidth, root.trailingMaxWidth) : 0
        sourceComponent: root.trailing
    }
}
