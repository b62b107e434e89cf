import QtQuick
import Tarnwick.Ui

// The value of a rule editor row that opens a picker: the red information button while the
// value is wrong, the value on one line, and 4 later a chevron in the value's colour.
Row {
    id: root

    property string text
    property bool invalid: false
    // The information button's message; empty: no button.
    property string message

    spacing: 4

    InfoMessageButton {
        anchors.verticalCenter: parent.verticalCenter
        visible: root.message.length > 0
        message: root.message
    }
    AppText {
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, 220)
        role: AppTextStyle.Body
        text: root.text
        color: root.invalid ? Theme.colors.error : Theme.colors.onSurfaceVariant
        elide: Text.ElideRight
        maximumLineCount: 1
    }
    GlyphIcon {
        id: chevron
        anchors.verticalCenter: parent.verticalCenter
        name: "chevronRight"
        size: 20
        color: root.invalid ? Theme.colors.error : Theme.colors.onSurfaceVariant
        transform: Scale {
            origin.x: chevron.width / 2
            xScale: root.LayoutMirroring.enabled && !chevron.flipped ? -1 : 1
        }
    }
}
