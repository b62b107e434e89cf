import QtQuick
import Tarnwick.Ui

// The application's on/off switch. It never changes its own value: `toggled(requested)` asks
// the owner, and the thumb animates to whatever `value` the owner passes back. Tap, drag,
// keyboard activation and the accessibility toggle all ask alike.
SwitchControl {
    id: control

    // What assistive technology reads out.
    property string label

    width: implicitWidth
    height: implicitHeight
    colors: Theme.colors
    mirrored: LayoutMirroring.enabled
    disableAnimations: MediaScope.disableAnimations
    Accessible.role: Accessible.CheckBox
    Accessible.name: control.label
    Accessible.checkable: true
    Accessible.checked: control.value
    Accessible.focusable: true
    Accessible.onToggleAction: control.activate()
    Accessible.onPressAction: control.activate()
}
