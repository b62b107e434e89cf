pragma ComponentBehavior: Bound
import QtQuick
import Tarnwick.Ui

// One message: its header (Me or Support, and the date), then the body as selectable plain text
// and the names of its attachments, on the trailing side for the user's own messages.
Item {
    id: root

    required property string id
    required property string header
    required property string body
    required property bool own
    required property var attachments

    readonly property real bubbleWidth: Math.min(520, width,
                                                 Math.max(texts.implicitWidth, names.implicitWidth) + 28)

    objectName: "bubble_" + id
    implicitHeight: head.implicitHeight + 4 + box.height

    AppText {
        id: head
        objectName: "bubbleHeader"
        anchors.left: root.own ? undefined : parent.left
        anchors.right: root.own ? parent.right : undefined
        role: AppTextStyle.Caption1
        color: Theme.colors.onSurfaceVariant
        text: root.header
    }
    Rectangle {
        id: box
        anchors.left: root.own ? undefined : parent.left
        anchors.right: root.own ? parent.right : undefined
        y: head.implicitHeight + 4
        width: root.bubbleWidth
        height: column.implicitHeight + 20
        radius: 20
        color: root.own ? Theme.colors.primaryContainer
                        : Theme.colors.surfaceColor(root.SurfaceScope.raisedLevel)
        Column {
            id: column
            x: 14
            y: 10
            width: box.width - 28
            spacing: 6
            TextEdit {
                id: texts
                objectName: "bubbleBody"
                width: column.width
                readOnly: true
                selectByMouse: true
                textFormat: TextEdit.PlainText
                wrapMode: TextEdit.Wrap
                font: Theme.theme.font(AppTextStyle.Body, false, MediaScope.textScale)
                color: root.own ? Theme.colors.onPrimaryContainer : Theme.colors.onSurface
                selectionColor: Theme.colors.primary
                selectedTextColor: Theme.colors.onPrimary
                text: root.body
                Accessible.role: Accessible.StaticText
                Accessible.name: root.header + ": " + root.body
            }
            Column {
                id: names
                width: column.width
                spacing: 4
                Repeater {
                    // A message's few attachment names, not rows of the page.
                    model: root.attachments
                    Row {
                        id: nameRow
                        required property string modelData
                        spacing: 6
                        GlyphIcon {
                            name: "document"
                            size: 16
                            color: texts.color
                        }
                        AppText {
                            role: AppTextStyle.Caption1
                            color: texts.color
                            text: nameRow.modelData
                        }
                    }
                }
            }
        }
    }
}
