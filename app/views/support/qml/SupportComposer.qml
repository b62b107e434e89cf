import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Support

// The reply composer: a field of one to five lines beside the send button; why a reply cannot go
// shows under it.
Column {
    id: root

    required property SupportThreadModel model

    spacing: 4

    Row {
        width: root.width
        spacing: 8
        Rectangle {
            id: frame
            width: root.width - send.width - 8
            height: Math.max(44, scroll.height + 20)
            radius: 22
            color: Theme.colors.surfaceColor(root.SurfaceScope.raisedLevel)
            Flickable {
                id: scroll
                x: 16
                y: 10
                width: frame.width - 32
                height: Math.min(field.implicitHeight, 5 * field.lineHeight)
                contentWidth: width
                contentHeight: field.implicitHeight
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                SupportTextArea {
                    id: field
                    objectName: "supportReplyField"
                    width: scroll.width
                    hint: Texts.supportReplyHint
                    text: root.model.replyText
                    onTextChanged: root.model.replyText = text
                    onCursorRectangleChanged: scroll.contentY = Math.max(0, Math.min(scroll.contentY, cursorRectangle.y),
                                                                      cursorRectangle.y + cursorRectangle.height - scroll.height)
                }
            }
        }
        TonalFilledButton {
            id: send
            objectName: "supportSendReply"
            anchors.bottom: frame.bottom
            glyph: "chevronForward"
            enabled: !root.model.actionOperation.running
            Accessible.name: Texts.supportSend
            onClicked: root.model.sendReply()
        }
    }
    AppText {
        objectName: "supportReplyError"
        visible: text !== ""
        width: root.width
        wrapMode: Text.Wrap
        role: AppTextStyle.Footnote
        color: Theme.colors.error
        text: root.model.replyError
    }
}
