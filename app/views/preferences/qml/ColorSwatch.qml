import QtQuick
import Tarnwick.Ui

// One swatch: a disc of its colour in a 44 target, ringed while chosen or hovered, with a check
// mark while chosen; the follow-system swatch carries the eyedropper badge.
Item {
    id: root

    property color fill
    property string label
    property bool selected: false
    property bool followSystem: false
    property bool lightFill: false
    readonly property bool hovered: touch.containsMouse

    signal tapped()

    implicitWidth: 44
    implicitHeight: 44
    Accessible.role: Accessible.Button
    Accessible.name: root.label
    Accessible.checkable: true
    Accessible.checked: root.selected
    Accessible.onPressAction: root.tapped()

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: "transparent"
        border.width: 2.5
        border.color: root.selected ? root.fill : Theme.colors.primary
        opacity: root.selected || root.hovered ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: root.MotionScope.ms(200) } }
    }
    Rectangle {
        anchors.centerIn: parent
        width: 32
        height: 32
        radius: 16
        color: root.fill
    }
    Item {
        visible: root.followSystem
        x: root.width - 20
        y: root.height - 20
        width: 20
        height: 20
        Rectangle {
            anchors.fill: parent
            radius: 10
            color: Theme.colors.surfaceColor(root.SurfaceScope.level)
        }
        Rectangle {
            anchors.fill: parent
            anchors.margins: 2
            radius: width / 2
            color: Theme.colors.surfaceColor(root.SurfaceScope.raisedLevel)
            GlyphIcon {
                anchors.centerIn: parent
                name: "themeEyedropper"
                size: 12
                color: Theme.colors.onSurface
            }
        }
    }
    GlyphIcon {
        anchors.centerIn: parent
        name: "check"
        size: 18
        color: root.lightFill ? "black" : "white"
        scale: root.selected ? 1 : 0
        Behavior on scale {
            NumberAnimation { duration: root.MotionScope.ms(200); easing.type: Easing.OutBack }
        }
    }
    MouseArea {
        id: touch
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.tapped()
    }
}
