import QtQuick
import Tarnwick.Ui
import Tarnwick.ViewKit

// One icon of a grid: the picture at 40 in a rounded 56 square, its label under it, a check
// badge on the chosen one. A tap picks it; a long press or a secondary click asks to forget it.
Pressable {
    id: root

    property string url
    property string label
    property bool selected: false
    property bool forgettable: false

    signal forget()

    implicitHeight: 62 + labelText.implicitHeight
    Accessible.name: label
    Accessible.checkable: true
    Accessible.checked: selected

    Rectangle {
        id: square
        anchors.horizontalCenter: parent.horizontalCenter
        y: 0
        width: 56
        height: 56
        radius: 16
        color: Theme.colors.surfaceColor(SurfaceLevel.Card)
        border.width: root.keyFocus ? 2 : 0
        border.color: Theme.colors.primary
        TargetIcon {
            anchors.centerIn: parent
            icon: root.url
            size: 40
        }
        SelectionBadge {
            objectName: "iconTileCheck"
            visible: root.selected
            size: 22
            // Its corner 4 outside the square's.
            x: parent.width + 4 - width
            y: -4
        }
    }
    AppText {
        id: labelText
        anchors.top: square.bottom
        anchors.topMargin: 6
        width: root.width
        role: AppTextStyle.Footnote
        color: Theme.colors.onSurfaceVariant
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        maximumLineCount: 1
        textFormat: Text.PlainText
        text: root.label
    }
    FormTooltip {
        shown: root.hovered
        text: root.label
    }
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        enabled: root.forgettable
        onClicked: root.forget()
    }
    TapHandler {
        enabled: root.forgettable
        onLongPressed: root.forget()
    }
}
