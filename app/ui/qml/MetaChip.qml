import QtQuick
import Tarnwick.Ui

// A metadata label: emphasized caption 2 on the next surface level up.
Item {
    id: root

    property string label

    implicitWidth: text.implicitWidth + 8
    implicitHeight: text.implicitHeight + 4
    Accessible.role: Accessible.StaticText
    Accessible.name: label

    RoundedShape {
        anchors.fill: parent
        radius: 8
        color: Theme.colors.surfaceColor(root.SurfaceScope.raisedLevel)
        mirrored: root.LayoutMirroring.enabled
    }
    AppText {
        id: text
        x: 4
        y: 2
        width: Math.max(0, root.width - 8)
        role: AppTextStyle.Caption2
        emphasized: true
        text: root.label
        color: Theme.colors.onSurfaceVariant
        elide: Text.ElideRight
        maximumLineCount: 1
    }
}
