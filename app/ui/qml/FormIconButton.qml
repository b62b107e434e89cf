import QtQuick
import Tarnwick.Ui

// The dense icon button of form rows: no inner spacing, an elastic press instead of a splash,
// and its tooltip on hover.
Item {
    id: root

    property string glyph
    property real iconSize: 24
    property color color: Theme.colors.onSurface
    property string tooltip
    // The accessible name; the tooltip unless set.
    property string label: tooltip
    // A checkable button toggles `checked` before `pressed`, and reads as a check box.
    property alias checkable: button.checkable
    property alias checked: button.checked
    readonly property alias button: button

    signal pressed()

    implicitWidth: Math.max(32, iconSize + 8)
    implicitHeight: Math.max(32, iconSize + 8)

    ElasticPress {
        anchors.fill: parent
        grow: 8
        enabled: root.enabled
        reduceMotion: MediaScope.disableAnimations

        ButtonBase {
            id: button
            anchors.fill: parent
            padding: 0
            hoverEnabled: true
            Accessible.role: button.checkable ? Accessible.CheckBox : Accessible.Button
            Accessible.name: root.label
            onClicked: root.pressed()
            contentItem: Item {
                GlyphIcon {
                    anchors.centerIn: parent
                    name: root.glyph
                    size: root.iconSize
                    color: root.enabled ? root.color
                                        : Theme.colors.withOpacity(Theme.colors.onSurface, 0.38)
                }
            }
            background: RoundedShape {
                radius: 1000
                color: "transparent"
                borderColor: Theme.colors.primary
                borderWidth: button.visualFocus ? 2 : 0
            }
        }
    }
    FormTooltip {
        shown: button.hovered
        text: root.tooltip
    }
}
