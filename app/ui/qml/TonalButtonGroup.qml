import QtQuick
import Tarnwick.Ui

// Several tonal buttons on one shared pill that presses as a whole; instead of each button
// swelling, one faint hover mark slides between them. Inside a goo surface the group is one goo
// pill; under a glassy theme its backing is a glass pane that glows while pressed.
ElasticPress {
    id: group

    property int size: TonalButtonSize.Bar
    default property alias buttons: row.data

    grow: 16
    reduceMotion: MediaScope.disableAnimations
    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    TonalButtonStyle {
        id: place
        item: group
        colors: group.Theme.colors
    }

    GooPane {
        anchors.fill: parent
        visible: place.inGooSurface
    }
    // The glass glows while the pointer that pressed first is down; a second finger neither
    // lights it nor ends it.
    LiquidGlass {
        objectName: "groupGlass"
        anchors.fill: parent
        visible: !place.inGooSurface && place.glassyTheme
        pressed: group.pointerHeld
    }
    RoundedShape {
        anchors.fill: parent
        radius: 1000
        visible: !place.inGooSurface && !place.glassyTheme
        color: Theme.colors.surfaceColor(group.SurfaceScope.raisedLevel)
        mirrored: LayoutMirroring.enabled
    }
    TonalHoverMark {
        anchors.fill: parent
        active: row.visibleChildren.length >= 2
        color: Theme.colors.onSurface
        TonalButtonTheme.backed: true
        TonalButtonTheme.glass: false
        TonalButtonTheme.size: group.size
        Row {
            id: row
            anchors.centerIn: parent
        }
    }
}
