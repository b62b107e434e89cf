import QtQuick
import Tarnwick.Ui

// One button of a dialog's actions: a pill; the primary action stands on the primary colour, a
// destructive one is drawn in the destructive colour, the others on the plain fill.
ButtonBase {
    id: action

    property bool primary: false
    property bool destructive: false
    // The glass fill, or the surface one level above the dialog's.
    property color fill: LiquidGlassScope.enabled
        ? (Theme.dark ? Qt.rgba(1, 1, 1, 0.13) : Qt.rgba(0, 0, 0, 0.13))
        : Theme.colors.surfaceColor(SurfaceScope.raisedLevel)

    readonly property color foreground: !enabled
        ? Qt.rgba(Theme.colors.onSurface.r, Theme.colors.onSurface.g, Theme.colors.onSurface.b, 0.38)
        : primary ? Theme.colors.onPrimary : destructive ? Theme.colors.destructive
                                                         : Theme.colors.onSurface
    readonly property color base: primary && enabled ? Theme.colors.primary : fill
    readonly property real pressedAlpha: primary ? (Theme.dark ? 0.5 : 0.4) : (Theme.dark ? 1 : 0.4)

    implicitWidth: implicitContentWidth + 32
    implicitHeight: 48

    background: RoundedShape {
        radius: 1000
        color: action.down ? Qt.rgba(action.base.r, action.base.g, action.base.b,
                                     action.base.a * action.pressedAlpha)
                           : action.base
        borderColor: action.visualFocus ? Theme.colors.primary : "transparent"
        borderWidth: action.visualFocus ? 2 : 0
        borderAlign: action.primary ? 2 : -1
        RoundedShape {
            anchors.fill: parent
            radius: 1000
            color: Qt.rgba(action.foreground.r, action.foreground.g, action.foreground.b,
                           action.visualFocus ? 0.1 : action.hovered && !action.down ? 0.08 : 0)
        }
    }
    contentItem: AppText {
        role: AppTextStyle.Body
        emphasized: action.primary
        text: action.text
        color: action.foreground
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
}
