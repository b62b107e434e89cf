import QtQuick
import Tarnwick.Ui

// The bar at the foot of a shop page: the title over the amount ("—" without one), and the
// filled pay button, 48 high.
Rectangle {
    id: root

    property string title
    property string amount
    property string label
    property bool actionable: false
    signal activated()

    readonly property real inset: Math.max(16, (width - 480) / 2)

    implicitHeight: row.height + 24 + LayoutContext.bottomInset
    color: Theme.colors.surfaceContainerLowest

    Rectangle {
        width: parent.width
        height: 1
        color: Theme.colors.outlineVariant
    }
    Item {
        id: row
        x: root.inset
        y: 12
        width: root.width - 2 * root.inset
        height: Math.max(texts.height, button.height)
        Column {
            id: texts
            // Anchored to the start, so it mirrors with the button under right to left.
            anchors.left: parent.left
            width: row.width - button.width - 12
            anchors.verticalCenter: parent.verticalCenter
            AppText {
                width: parent.width
                role: AppTextStyle.Footnote
                color: Theme.colors.onSurfaceVariant
                text: root.title
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            AppText {
                objectName: "payAmount"
                width: parent.width
                role: AppTextStyle.Title3
                emphasized: true
                text: root.amount !== "" ? root.amount : "—"
            }
        }
        TonalFilledButton {
            id: button
            objectName: "payButton"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            height: 48
            text: root.label
            enabled: root.actionable
            onClicked: root.activated()
        }
    }
}
