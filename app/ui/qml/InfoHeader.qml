import QtQuick
import Tarnwick.Ui

// A card's header: the glyph, the label in the card-header style and the actions at the end.
// With actions the header keeps its height; the actions get a taller box to stand in.
Item {
    id: root

    property string label
    property string glyph
    default property alias actions: actionRow.data
    readonly property bool hasActions: actionRow.children.length > 0
    readonly property real inset: LayoutContext.mAp(16)
    readonly property real actionInset: LayoutContext.mAp(8)
    readonly property real lineHeight: MeasureScope.measure ? MeasureScope.measure.cardHeaderHeight
                                                            : Theme.theme.lineHeight(AppTextStyle.Headline, MediaScope.textScale)
    readonly property real bandHeight: glyph.length > 0 ? Math.max(lineHeight, 24) : lineHeight

    implicitHeight: 2 * inset + bandHeight
    implicitWidth: 2 * inset + content.implicitWidth
    Accessible.role: Accessible.Heading
    Accessible.name: label

    Row {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: root.inset
        anchors.rightMargin: root.inset
        anchors.verticalCenter: parent.verticalCenter
        spacing: 0
        GlyphIcon {
            id: icon
            visible: root.glyph.length > 0
            anchors.verticalCenter: parent.verticalCenter
            name: root.glyph
            color: Theme.colors.onSurfaceVariant
        }
        Item {
            visible: icon.visible
            width: 12
            height: 1
        }
        TooltipText {
            id: title
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, content.width - (icon.visible ? 36 : 0) - 8
                            - actionBox.width)
            role: AppTextStyle.Headline
            text: root.label
            color: Theme.colors.withOpacity(Theme.colors.onSurfaceVariant, 0.8)
        }
    }
    Item {
        id: actionBox
        visible: root.hasActions
        anchors.right: parent.right
        anchors.rightMargin: root.inset
        anchors.verticalCenter: parent.verticalCenter
        width: actionRow.implicitWidth
        height: root.bandHeight + 2 * root.actionInset
        Row {
            id: actionRow
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
        }
    }
}
