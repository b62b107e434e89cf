import QtQuick
import Tarnwick.Ui

// One figure of the account card: a muted label and, 2 below, its value.
Column {
    id: root

    property string label
    property string value
    property int maximumLines: 1

    spacing: 2
    // The texts' own widths: the texts below take the column's width, so its implicit width
    // only echoes that width back.
    readonly property real naturalWidth: Math.ceil(Math.max(labelText.implicitWidth,
                                                            valueText.implicitWidth))

    AppText {
        id: labelText
        width: root.width
        role: AppTextStyle.Footnote
        color: Theme.colors.onSurfaceVariant
        text: root.label
        elide: Text.ElideRight
        maximumLineCount: 1
    }
    AppText {
        id: valueText
        width: root.width
        role: AppTextStyle.Headline
        text: root.value.length > 0 ? root.value : "—"
        elide: Text.ElideRight
        // Between words only; a word too long for the box is cut with an ellipsis.
        wrapMode: root.maximumLines > 1 ? Text.WordWrap : Text.NoWrap
        maximumLineCount: root.maximumLines
    }
}
