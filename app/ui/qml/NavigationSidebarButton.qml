import QtQuick
import QtQuick.Templates as T
import Tarnwick.Ui

// One row of the navigation sidebar (the toggle or a destination): a rounded row inset at the
// sides with its state tints, focus ring and tooltip; the content is laid out at the extended
// width and clipped to the current one.
Item {
    id: root

    property SidebarGeometry geometry
    property real paneWidth: geometry.rail
    property bool selected: false
    property bool selectable: false
    property string tooltip
    property string accessibleName: tooltip
    default property alias content: row.data
    signal activated()

    readonly property bool hovered: touch.containsMouse
    readonly property bool keyFocusShown: activeFocus && FocusMovedByKey.moved
    // A row that mirrored (a live switch of the language's direction) under a pointer that did
    // not move shows no tooltip: the tip is for a hover the user made, and would stand by the
    // page title otherwise. The pointer's next move over the row, or its leaving, ends this.
    property bool tipParked: false
    property point parkedAt: Qt.point(-1, -1)
    readonly property bool mirrored: LayoutMirroring.enabled
    onMirroredChanged: {
        tipParked = true
        parkedAt = Qt.point(-1, -1)
    }

    width: paneWidth
    height: geometry.rowHeight + 4
    activeFocusOnTab: true

    Accessible.role: Accessible.Button
    Accessible.name: root.accessibleName
    Accessible.checkable: root.selectable
    Accessible.checked: root.selected
    Accessible.selected: root.selected
    Accessible.onPressAction: if (ModalGate.reaches(root)) root.activated()

    Keys.onPressed: event => {
        if (event.key === Qt.Key_Space || event.key === Qt.Key_Return
                || event.key === Qt.Key_Enter || event.key === Qt.Key_Select) {
            if (!event.isAutoRepeat)
                root.activated()
            event.accepted = true
        }
    }

    Item {
        id: shape
        anchors.fill: parent
        anchors.leftMargin: root.geometry.inset
        anchors.rightMargin: root.geometry.inset
        anchors.topMargin: 2
        anchors.bottomMargin: 2
        clip: true

        RoundedShape {
            anchors.fill: parent
            radius: 10
            color: Theme.colors.withOpacity(Theme.colors.onSurface, root.selected ? 0.08 : 0)
            mirrored: root.LayoutMirroring.enabled
            Behavior on color {
                ColorAnimation { duration: root.MotionScope.brief }
            }
        }
        RoundedShape {
            anchors.fill: parent
            radius: 10
            color: Theme.colors.withOpacity(Theme.colors.onSurface,
                touch.pressed ? 0.06 : root.keyFocusShown ? 0.10 : root.hovered ? 0.04 : 0)
            mirrored: root.LayoutMirroring.enabled
        }
        Row {
            id: row
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: root.geometry.extendedWidth - 2 * root.geometry.inset
        }
        RoundedShape {
            anchors.fill: parent
            visible: root.keyFocusShown
            radius: 10
            color: "transparent"
            borderColor: Theme.colors.primary
            borderWidth: 2
            borderAlign: -1
            mirrored: root.LayoutMirroring.enabled
        }
    }

    MouseArea {
        id: touch
        anchors.fill: shape
        hoverEnabled: true
        cursorShape: Qt.ArrowCursor
        onClicked: root.activated()
        onContainsMouseChanged: {
            if (!containsMouse)
                root.tipParked = false
            else if (root.tipParked)
                root.parkedAt = mapToItem(null, mouseX, mouseY)
        }
        // The window repeats the pointer's place after every layout: only a new place is a move.
        onPositionChanged: mouse => {
            if (!root.tipParked)
                return
            const at = mapToItem(null, mouse.x, mouse.y)
            if (root.parkedAt.x < 0)
                root.parkedAt = at
            else if (at.x !== root.parkedAt.x || at.y !== root.parkedAt.y)
                root.tipParked = false
        }
    }

    T.ToolTip {
        id: tip
        parent: root
        visible: root.tooltip.length > 0 && touch.containsMouse && !touch.pressed && !root.tipParked
        delay: 500
        x: root.LayoutMirroring.enabled ? -implicitWidth - 4 : root.width + 4
        y: (root.height - implicitHeight) / 2
        padding: 8
        text: root.tooltip
        contentItem: Text {
            text: tip.text
            font: Theme.theme.font(AppTextStyle.Footnote, false, MediaScope.textScale)
            color: Theme.colors.onInverseSurface
            textFormat: Text.PlainText
            Accessible.ignored: true
        }
        background: RoundedShape {
            radius: 8
            color: Theme.colors.inverseSurface
        }
    }
}
