import QtQuick
import Tarnwick.Ui

// The quote's lines: label at the start and amount at the end, the total larger, then a divider
// and the period's days and traffic.
SurfacePanel {
    id: root

    required property var model

    ListView {
        width: parent.width
        height: contentHeight
        interactive: false
        spacing: 8
        model: root.model
        delegate: Item {
            required property string line
            required property string label
            required property string value
            required property bool strong
            width: ListView.view.width
            height: line === "divider" ? 1 : Math.max(start.height, end.height)
            Rectangle {
                visible: line === "divider"
                anchors.fill: parent
                color: Theme.colors.outlineVariant
            }
            AppText {
                id: start
                visible: line !== "divider"
                width: line === "note" ? parent.width : parent.width - end.width - 12
                wrapMode: Text.Wrap
                color: line === "note" ? Theme.colors.onSurfaceVariant : Theme.colors.onSurface
                text: label
            }
            AppText {
                id: end
                visible: line === "row"
                anchors.right: parent.right
                role: strong ? AppTextStyle.Title3 : AppTextStyle.Body
                emphasized: strong
                text: value
            }
        }
    }
}
