import QtQuick
import QtQuick.Templates as T
import Tarnwick.Ui

// The base of the toolkit's buttons. A click, Space, Return and a screen reader's Press all do
// the same: Qt 6.4's template answers only the mouse and Space, and its Press over AT-SPI does
// nothing unless the item handles it.
T.AbstractButton {
    id: control

    // Clicks the button as the mouse would: a checkable one toggles first.
    function activate() {
        if (!control.enabled)
            return
        if (control.checkable)
            control.toggle()
        control.clicked()
    }

    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: control.text
    Accessible.onPressAction: if (ModalGate.reaches(control)) control.activate()
    Keys.onReturnPressed: event => {
        if (!event.isAutoRepeat)
            control.activate()
    }
    Keys.onEnterPressed: event => {
        if (!event.isAutoRepeat)
            control.activate()
    }
}
