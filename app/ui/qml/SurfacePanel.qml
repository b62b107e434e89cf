import QtQuick
import Tarnwick.Ui

// A panel one level above its surroundings, with padding; its content sees the raised level.
Item {
    id: root

    default property alias content: holder.data
    property real padding: 16

    SurfaceScope.raised: true
    implicitWidth: holder.childrenRect.width + 2 * padding
    implicitHeight: holder.childrenRect.height + 2 * padding

    RoundedShape {
        anchors.fill: parent
        radius: 24
        color: Theme.colors.surfaceColor(root.SurfaceScope.level)
        mirrored: root.LayoutMirroring.enabled
    }
    Item {
        id: holder
        anchors.fill: parent
        anchors.margins: root.padding
    }
}
