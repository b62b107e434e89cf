import QtQuick
import Tarnwick.Ui

// The ready-made labelled tonal button: its own pill on the raised surface, pressing
// elastically and swelling under the mouse; never glass. Disabled, it neither swells nor presses.
ElasticPress {
    id: root

    property int size: TonalButtonSize.Bar
    property string glyph
    property alias text: button.text
    signal clicked

    grow: 16
    reduceMotion: MediaScope.disableAnimations
    implicitWidth: button.implicitWidth
    implicitHeight: button.implicitHeight

    RoundedShape {
        anchors.fill: parent
        radius: 1000
        color: Theme.colors.surfaceColor(root.SurfaceScope.raisedLevel)
        mirrored: LayoutMirroring.enabled
    }
    Item {
        anchors.fill: parent
        TonalButtonTheme.backed: true
        TonalButtonTheme.glass: false
        TonalButtonTheme.size: root.size
        TonalFilledButton {
            id: button
            anchors.fill: parent
            glyph: root.glyph
            enabled: root.enabled
            onClicked: root.clicked()
        }
    }
}
