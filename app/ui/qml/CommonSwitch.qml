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
    glass: LiquidGlassScope.enabled
    Accessible.role: Accessible.CheckBox
    Accessible.name: control.label
    Accessible.checkable: true
    Accessible.checked: control.value
    Accessible.focusable: true
    Accessible.onToggleAction: if (ModalGate.reaches(control)) control.activate()
    Accessible.onPressAction: if (ModalGate.reaches(control)) control.activate()

    // Held on glass, the thumb becomes a small lens growing in with the press.
    LiquidGlassPane {
        objectName: "switchLens"
        visible: control.glass && control.lift > 0
        x: control.thumbRect.x
        y: control.thumbRect.y
        width: control.thumbRect.width
        height: control.thumbRect.height
        preset: LiquidGlassPane.Lens
        strength: Math.max(0, Math.min(1, control.lift))
    }
}
