import QtQuick
import Tarnwick.Ui

// A row card of the service page with free content: a leading part, a content column and a
// trailing part, its corners following its place in the group.
Item {
    id: root

    property int position: ItemPosition.StartAndEnd
    property bool tappable: true
    // The parts, made by the row's user (so they read its ids) and placed in the slots here.
    property Item leading: null
    property Item content: null
    property Item trailing: null
    signal tapped()

    readonly property real topRadius: ListRules.topRadius(position)
    readonly property real bottomRadius: ListRules.bottomRadius(position)

    SurfaceScope.raised: true
    implicitHeight: Math.max(56, contentSlot.height + 20, leadSlot.height + 16)
    activeFocusOnTab: tappable
    Accessible.role: Accessible.Button
    Accessible.onPressAction: if (root.tappable && ModalGate.reaches(root)) root.tapped()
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
    // A slot is as large as its part; the content part gets the slot's width.
    Item {
        id: leadSlot
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        width: childrenRect.width
        height: childrenRect.height
    }
    Item {
        id: contentSlot
        anchors.left: leadSlot.right
        anchors.leftMargin: 16
        anchors.right: trailSlot.left
        anchors.rightMargin: trailSlot.width > 0 ? 12 : 0
        anchors.verticalCenter: parent.verticalCenter
        height: childrenRect.height
    }
    Item {
        id: trailSlot
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        width: childrenRect.width
        height: childrenRect.height
    }
    Binding { target: root.leading; property: "parent"; value: leadSlot; when: root.leading !== null }
    Binding { target: root.content; property: "parent"; value: contentSlot; when: root.content !== null }
    Binding { target: root.content; property: "width"; value: contentSlot.width; when: root.content !== null }
    Binding { target: root.trailing; property: "parent"; value: trailSlot; when: root.trailing !== null }
}
