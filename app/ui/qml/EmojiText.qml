import QtQuick
import Tarnwick.Ui

// Text in which every emoji sequence is drawn in the emoji font. Everything else of the text is
// escaped before the font runs are added, so outside text is never read as markup.
AppText {
    id: root

    property string content
    readonly property bool hasEmoji: EmojiSpans.hasEmoji(content)

    text: hasEmoji ? EmojiSpans.styledText(content) : content
    textFormat: hasEmoji ? Text.RichText : Text.PlainText // markup: escaped text in font runs
    elide: Text.ElideNone
    clip: true
    Accessible.role: Accessible.StaticText
    Accessible.name: content
}
