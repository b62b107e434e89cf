import QtQuick
import Tarnwick.Ui
import Tarnwick.ViewKit

// A group's or an icon set's picture: the icon when it draws, else the name's monogram, else
// the picture placeholder. Only http(s) addresses and data URIs are ever loaded.
Item {
    id: root

    property string icon
    property string name
    property real size: 24
    property color color: Theme.colors.onSurface

    implicitWidth: size
    implicitHeight: size
    Accessible.role: Accessible.Graphic
    Accessible.name: name

    TargetIconImage {
        id: picture
        anchors.fill: parent
        icon: root.icon
        name: root.name
    }

    Text {
        anchors.centerIn: parent
        horizontalAlignment: Text.AlignHCenter
        visible: picture.status === TargetIconImage.Fallback && picture.monogram.length > 0
        text: picture.monogram
        textFormat: Text.PlainText
        color: root.color
        font.pixelSize: Math.max(1, Math.round(root.size * 0.62))
        font.weight: 600
        lineHeightMode: Text.FixedHeight
        lineHeight: root.size * 0.62
    }

    GlyphIcon {
        anchors.centerIn: parent
        visible: picture.status === TargetIconImage.Fallback && picture.monogram.length === 0
        name: "picture"
        size: root.size * 0.7
        color: Qt.tint(Theme.colors.surface, Qt.rgba(Theme.colors.onSurfaceVariant.r,
                                                     Theme.colors.onSurfaceVariant.g,
                                                     Theme.colors.onSurfaceVariant.b, 0.5))
    }
}
