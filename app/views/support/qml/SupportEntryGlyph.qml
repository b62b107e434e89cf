import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Support

// The support entry's glyph with the small dot while an answer of support waits.
Item {
    implicitWidth: 24
    implicitHeight: 24

    SupportBadgeModel {
        id: badge
    }
    GlyphIcon {
        anchors.centerIn: parent
        name: "homeBubbleDots"
    }
    Rectangle {
        objectName: "supportEntryBadge"
        visible: badge.badge
        width: 8
        height: 8
        radius: 4
        color: Theme.colors.error
        anchors.top: parent.top
        anchors.right: parent.right
    }
}
