import QtQuick
import Tarnwick.Ui

// LiquidGlass: a pill-shaped glass control. While pressed a light rises under the pointer in
// 120 ms; on release it widens and fades over 360 ms. A set glow replaces the press light.
LiquidGlassPane {
    id: glass

    property bool pressed: false
    readonly property bool reducedMotion: MediaScope.disableAnimations

    mirrored: LayoutMirroring.enabled
    fading: !pressed
    press: pressed && !hasGlow ? 1 : 0

    Behavior on press {
        enabled: !glass.hasGlow
        NumberAnimation {
            duration: glass.MotionScope.ms(glass.pressed ? 120 : 360)
            easing.type: Easing.Bezier
            easing.bezierCurve: [0, 0, 0.58, 1, 1, 1]
        }
    }

    PointHandler {
        id: pointer
        onPointChanged: if (active) glass.pointer = point.position
    }
}
