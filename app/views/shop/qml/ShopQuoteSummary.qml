pragma ComponentBehavior: Bound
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
            id: entry
            required property string line
            required property string label
            required property string value
            required property bool strong
            width: ListView.view.width
            height: line === "divider" ? 1 : Math.max(start.height, end.height)
            Rectangle {
                visible: entry.line === "divider"
                anchors.fill: parent
                color: Theme.colors.outlineVariant
            }
            AppText {
                id: start
                // Anchored, so that it starts at the reading side under mirroring.
                anchors.left: parent.left
                visible: entry.line !== "divider"
                width: entry.line === "note" ? parent.width : parent.width - end.width - 12
                wrapMode: Text.Wrap
                color: entry.line === "note" ? Theme.colors.onSurfaceVariant : Theme.colors.onSurface
                text: entry.label
            }
            AppText {
                id: end
                visible: entry.line === "row"
                anchors.right: parent.right
                role: entry.strong ? AppTextStyle.Title3 : AppTextStyle.Body
                emphasized: entry.strong
                text: entry.value
            }
        }
    }
}
