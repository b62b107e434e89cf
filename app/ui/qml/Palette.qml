pragma ComponentBehavior: Bound
import QtQuick
import Tarnwick.Ui

// The colour picker over its caller's holder: the 120-colour grid, the hue/lightness spectrum or
// the HSV sliders; every pick goes straight into the holder. It never confirms anything itself.
Column {
    id: root

    required property ColorHolder holder
    property int mode: 0  // grid, spectrum, sliders

    spacing: 16
    width: parent ? parent.width : implicitWidth

    SegmentedControl {
        objectName: "paletteModes"
        width: root.width
        options: OptionList { labels: [Texts.grid, Texts.spectrum, Texts.sliders] }
        value: root.mode
        onActivated: value => root.mode = value
    }
    Item {
        id: body
        width: root.width
        height: current.height
        clip: true
        Behavior on height {
            NumberAnimation { duration: body.MotionScope.ms(250); easing.type: Easing.OutCubic }
        }
        Item {
            id: current
            width: body.width
            height: root.mode === 2 ? sliders.implicitHeight : width / 1.2
            PaletteGrid {
                objectName: "paletteGrid"
                visible: root.mode === 0
                anchors.fill: parent
                holder: root.holder
            }
            Loader {
                anchors.fill: parent
                // A new spectrum each time: it starts with no last pick.
                active: root.mode === 1
                sourceComponent: PaletteSpectrum {
                    objectName: "paletteSpectrum"
                    holder: root.holder
                }
            }
            PaletteSliders {
                id: sliders
                visible: root.mode === 2
                width: parent.width
                holder: root.holder
            }
        }
    }
}
