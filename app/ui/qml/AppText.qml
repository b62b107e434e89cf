import QtQuick
import Tarnwick.Ui

// Text in one role of the type ramp, at the text scale of its surroundings. It starts at the
// layout's start edge (the right one under mirroring), whatever the script of its content.
Text {
    id: root

    property int role: AppTextStyle.Body
    property bool emphasized: false
    // Another family than the theme's, the rest of the role's style kept ("": the theme's).
    property string family: ""
    readonly property real textScale: MediaScope.textScale

    font: Theme.theme.font(root.role, root.emphasized, root.textScale, root.family)
    lineHeight: Theme.theme.lineHeight(root.role, root.textScale)
    lineHeightMode: Text.FixedHeight
    color: Theme.colors.onSurface
    textFormat: Text.PlainText
    // Set, so that mirroring applies: an unset alignment follows the text's own direction.
    horizontalAlignment: Text.AlignLeft
    // A screen reader reads it as its content; a control's own label sets ignored.
    Accessible.role: Accessible.StaticText
    Accessible.name: root.text
    Accessible.ignored: root.text.length === 0
}
