import QtQuick
import QtQuick.Templates as T
import Tarnwick.Ui

// A plain multi-line input of the support pages: at least `minLines` high, at most `maxLines`
// (0: growing without limit), with its hint while empty. A screen reader hears its `label` (the
// hint when none is given), and the hint as its description.
T.TextArea {
    id: area

    property string hint
    property string label
    property int minLines: 1
    property int maxLines: 0
    readonly property real lineHeight: fontInfo.height

    padding: 0
    background: null
    wrapMode: TextEdit.Wrap
    textFormat: TextEdit.PlainText
    color: Theme.colors.onSurface
    selectionColor: Theme.colors.primaryContainer
    selectedTextColor: Theme.colors.onPrimaryContainer
    font: Theme.theme.font(AppTextStyle.Body, false, MediaScope.textScale)
    implicitHeight: Math.max(minLines * lineHeight,
                             maxLines > 0 ? Math.min(contentHeight, maxLines * lineHeight)
                                          : contentHeight)
    inputMethodHints: Qt.ImhMultiLine
    horizontalAlignment: TextEdit.AlignLeft
    Accessible.role: Accessible.EditableText
    Accessible.name: label.length > 0 ? label : hint
    Accessible.description: label.length > 0 ? hint : ""

    FontMetrics {
        id: fontInfo
        font: area.font
    }
    T.Label {
        width: area.width
        visible: area.text.length === 0 && area.preeditText.length === 0
        text: area.hint
        font: area.font
        color: Theme.colors.onSurfaceVariant
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
    }
}
