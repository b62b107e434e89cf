import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Signin

// A text button of the sign-in forms whose label may need two lines in some languages: as wide
// as its label up to `maxWidth`, then wrapping, never cut.
ButtonBase {
    id: control

    property real maxWidth: parent ? parent.width : 320

    readonly property real sidePadding: 14
    readonly property color foreground: enabled ? Theme.colors.onSurface
                                                : Theme.colors.withOpacity(Theme.colors.onSurface,
                                                                           0.38)

    hoverEnabled: true
    leftPadding: sidePadding
    rightPadding: sidePadding
    topPadding: 6
    bottomPadding: 6
    // A word is never broken: the longest one sets the narrowest width.
    readonly property real widestWord: WordWidths.widestWord(single.font, control.text)
    implicitWidth: Math.min(Math.max(maxWidth, widestWord + leftPadding + rightPadding),
                            single.implicitWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(36, (contentItem ? contentItem.implicitHeight : 0) + topPadding // qmllint disable compiler
                                 + bottomPadding)
    width: implicitWidth
    height: implicitHeight

    // The label on one line, for the width it asks for.
    AppText {
        id: single
        visible: false
        role: AppTextStyle.Subheadline
        emphasized: true
        text: control.text
    }

    background: RoundedShape {
        radius: Math.min(height / 2, 18)
        mirrored: control.LayoutMirroring.enabled
        color: Theme.colors.surfaceColor(control.SurfaceScope.raisedLevel)
        RoundedShape {
            anchors.fill: parent
            radius: parent.radius
            mirrored: parent.mirrored
            color: Theme.colors.onSurface
            opacity: !control.enabled ? 0 : control.pressed ? 0.1 : control.hovered ? 0.06 : 0
        }
    }

    contentItem: AppText {
        role: AppTextStyle.Subheadline
        emphasized: true
        text: control.text
        color: control.foreground
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        Accessible.ignored: true
    }

    FocusRing {
        // The ring's item reaches 4 beyond the shape it outlines.
        anchors.fill: parent
        anchors.margins: -4
        radius: Math.min(control.height / 2, 18)
        standsOff: false
        color: Theme.colors.primary
        visible: control.visualFocus
    }
}
