import QtQuick
import Tarnwick.Ui

// The small coloured label of rows and headers: one line of emphasized caption 1, centred on its
// capitals, on a rounded background; tappable when `tappable` is set.
Item {
    id: root

    property string label
    property color backgroundColor: Theme.colors.secondaryContainer
    property color textColor: Theme.colors.onSecondaryContainer
    property bool tappable: false
    readonly property real capHeight: ComponentMetrics.capHeight(
        Theme.theme.fontSize(AppTextStyle.Caption1, 1), MediaScope.textScale)

    signal tapped()

    implicitWidth: text.implicitWidth + 12
    implicitHeight: text.implicitHeight + 2
    Accessible.role: tappable ? Accessible.Button : Accessible.StaticText
    Accessible.name: label
    Accessible.onPressAction: if (tappable && ModalGate.reaches(root)) root.tapped()

    RoundedShape {
        anchors.fill: parent
        radius: 8
        color: root.backgroundColor
        mirrored: root.LayoutMirroring.enabled
        Behavior on color {
            ColorAnimation { duration: root.MotionScope.brief }
        }
    }
    RoundedShape {
        anchors.fill: parent
        radius: 8
        color: root.textColor
        opacity: tap.pressed ? 0.12 : 0
        visible: root.tappable
    }
    Item {
        id: box
        x: 6
        y: 1
        width: Math.max(0, root.width - 12)
        height: text.implicitHeight
        clip: true
        AppText {
            id: text
            width: parent.width
            y: ComponentMetrics.capOffset(box.height, root.capHeight, baselineOffset)
            role: AppTextStyle.Caption1
            emphasized: true
            text: root.label
            color: root.textColor
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
    TapHandler {
        id: tap
        enabled: root.tappable
        onTapped: root.tapped()
    }
}
