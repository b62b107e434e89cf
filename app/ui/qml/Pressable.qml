import QtQuick
import Tarnwick.Ui

// The base of a pressable surface that is not a button template (a card, a tile, a small close
// mark): it takes Tab, and a click, Space, Return and a screen reader's Press all run
// `clicked`. Its children draw the look; `pressed`, `hovered` and `keyFocus` drive it.
Item {
    id: root

    readonly property bool pressed: touch.pressed
    readonly property bool hovered: touch.containsMouse
    // Focus that came from a key (or remote navigation): only then a ring shows.
    readonly property bool keyFocus: root.activeFocus && FocusMovedByKey.moved

    signal clicked()

    function activate() {
        if (root.enabled)
            root.clicked()
    }

    activeFocusOnTab: root.enabled
    Accessible.role: Accessible.Button
    Accessible.focusable: true
    Accessible.focused: root.activeFocus
    Accessible.onPressAction: if (ModalGate.reaches(root)) root.activate()

    Keys.onPressed: event => {
        if (event.key === Qt.Key_Space || event.key === Qt.Key_Return
                || event.key === Qt.Key_Enter || event.key === Qt.Key_Select) {
            if (!event.isAutoRepeat)
                root.activate()
            event.accepted = true
        }
    }

    MouseArea {
        id: touch
        anchors.fill: parent
        hoverEnabled: true
        enabled: root.enabled
        cursorShape: Qt.PointingHandCursor
        onClicked: root.activate()
    }
}
