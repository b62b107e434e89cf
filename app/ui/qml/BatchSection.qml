import QtQuick
import QtQuick.Templates as T
import Tarnwick.Ui

// A multi-line input for adding many entries at once, at least four lines high, with a preview
// line under it once the text is not blank: how many entries will be added and how many lines
// are skipped because their entry exists already.
ListSection {
    id: root

    // The batch input's hint ("One URL per line").
    property string hint
    property alias text: area.text
    // The last parse: { entries: count, skipped: count }, or null.
    property var parsed: null
    readonly property alias area: area

    signal changed(string text)

    footer: parsed && area.text.trim().length > 0
        ? Texts.batchPreviewTip(parsed.entries, parsed.skipped) : "" // qmllint disable compiler

    Item {
        id: holder
        width: root.width
        implicitHeight: Math.max(56, area.implicitHeight + 24)

        ListRow {
            anchors.fill: parent
            title: ""
            onTapped: area.forceActiveFocus()
        }
        T.TextArea {
            id: area
            objectName: "batchInput"
            readonly property real lineHeight: fontInfo.height
            x: 16
            y: 12
            width: holder.width - 32
            padding: 0
            background: null
            wrapMode: TextEdit.Wrap
            color: Theme.colors.onSurface
            selectionColor: Theme.colors.primaryContainer
            selectedTextColor: Theme.colors.onPrimaryContainer
            font: Theme.theme.font(AppTextStyle.Body, false, MediaScope.textScale)
            implicitHeight: Math.max(contentHeight, 4 * lineHeight)
            inputMethodHints: Qt.ImhMultiLine | Qt.ImhNoAutoUppercase // qmllint disable compiler
            horizontalAlignment: TextEdit.AlignLeft
            Accessible.role: Accessible.EditableText
            Accessible.name: root.hint
            onTextChanged: root.changed(text)
            FontMetrics {
                id: fontInfo
                font: area.font
            }
            T.Label {
                width: area.width
                visible: area.text.length === 0 && area.preeditText.length === 0
                text: root.hint
                font: area.font
                color: Theme.colors.onSurfaceVariant
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
            }
        }
    }
}
