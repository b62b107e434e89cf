import QtQuick
import QtQuick.Templates as T
import Tarnwick.Ui

// The round checkbox: a ring that fills with the primary colour and a check when ticked.
T.CheckBox {
    id: root

    implicitWidth: 40
    implicitHeight: 40
    padding: 0
    tristate: false
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.CheckBox
    // As a click does, unless a dialog or a page above covers the box.
    Accessible.onPressAction: {
        if (!ModalGate.reaches(root))
            return
        root.toggle()
        root.toggled()
    }

    indicator: Item {
        anchors.fill: parent
        RoundedShape {
            anchors.centerIn: parent
            width: 18
            height: 18
            radius: 9
            color: root.checked ? Theme.colors.primary : "transparent"
            borderColor: root.checked ? Theme.colors.primary : Theme.colors.onSurfaceVariant
            borderWidth: 2
        }
        GlyphIcon {
            anchors.centerIn: parent
            visible: root.checked
            name: "check"
            fill: 1
            size: 14
            color: Theme.colors.onPrimary
        }
        RoundedShape {
            anchors.fill: parent
            radius: 20
            color: Theme.colors.onSurface
            opacity: root.pressed ? 0.12 : root.hovered ? 0.08 : 0
        }
        FocusRing {
            // The ring's item reaches 4 beyond the shape it outlines.
            anchors.fill: parent
            anchors.margins: -4
            radius: 20
            color: Theme.colors.primary
            visible: root.visualFocus
        }
    }
    contentItem: Item {}
}
