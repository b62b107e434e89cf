import QtQuick
import Tarnwick.Ui

// A section's header: the title in the headline style, its centre lined up with the section-size
// buttons of the optional actions.
Item {
    id: root

    property string title
    // Action buttons (the section-size buttons of the page); laid out at the trailing edge.
    default property alias actions: actionRow.data
    readonly property rect padding: ListRules.headerPadding(MediaScope.textScale,
        Theme.theme.lineHeight(AppTextStyle.Headline, MediaScope.textScale))

    implicitWidth: 320
    implicitHeight: padding.y + Math.max(36, titleText.implicitHeight) + padding.height

    AppText {
        id: titleText
        anchors.left: parent.left
        anchors.leftMargin: root.padding.x
        anchors.right: actionRow.left
        anchors.rightMargin: actionRow.width > 0 ? 12 : 0
        y: root.padding.y + (Math.max(36, implicitHeight) - implicitHeight) / 2
        role: AppTextStyle.Headline
        text: root.title
        color: Theme.colors.onSurfaceVariant
        elide: Text.ElideRight
        maximumLineCount: 2
        wrapMode: Text.Wrap
        Accessible.role: Accessible.Heading
        Accessible.name: root.title
    }
    Row {
        id: actionRow
        anchors.right: parent.right
        anchors.rightMargin: root.padding.width
        y: root.padding.y + (Math.max(36, titleText.implicitHeight) - height) / 2
        spacing: 4
    }
}
