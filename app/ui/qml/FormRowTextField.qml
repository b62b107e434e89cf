import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Tarnwick.Ui

// The borderless, end-aligned text input of a form row, with its hint at the end. Input
// formatters (FormInputs.limit, digitsOnly, policyName) apply to every edit and paste.
T.TextField {
    id: field

    property string hint
    // What a screen reader calls the field: its row's title, which the row hands in. The hint is
    // only the description, and an error, while shown, takes its place.
    property string label
    property string errorText
    property string initialValue
    property var inputFormatters: []
    property int keyboardType: Qt.ImhNone
    // EnterKey type: Qt.EnterKeyNext or Qt.EnterKeyDone.
    property int textInputAction: Qt.EnterKeyDefault
    property bool autocorrect: true
    property bool enableSuggestions: true
    // A long hint wraps onto this many lines before it is cut.
    property int hintLines: 1
    readonly property bool mirrored: LayoutMirroring.enabled

    signal changed(string text)
    signal fieldSubmitted(string text)

    text: initialValue
    // A form row gives its input the whole room after the title.
    Layout.fillWidth: true
    implicitWidth: 160
    implicitHeight: 56
    padding: 0
    // The whole input sits 3 toward the end edge.
    leftPadding: mirrored ? 0 : 3
    rightPadding: mirrored ? 3 : 0
    verticalAlignment: TextInput.AlignVCenter
    horizontalAlignment: TextInput.AlignRight
    color: Theme.colors.onSurface
    selectionColor: Theme.colors.primaryContainer
    selectedTextColor: Theme.colors.onPrimaryContainer
    font: Theme.theme.font(AppTextStyle.Body, false, MediaScope.textScale)
    inputMethodHints: keyboardType | (autocorrect ? Qt.ImhNone : Qt.ImhNoAutoUppercase) // qmllint disable compiler
                      | (enableSuggestions ? Qt.ImhNone : Qt.ImhNoPredictiveText)
                      | (echoMode === TextInput.Password ? Qt.ImhSensitiveData : Qt.ImhNone)
    EnterKey.type: textInputAction
    Accessible.role: Accessible.EditableText
    Accessible.name: field.label.length > 0 ? field.label : field.hint
    Accessible.description: field.errorText.length > 0 ? field.errorText
                          : field.label.length > 0 ? field.hint : ""
    background: null

    onTextEdited: {
        var cut = FormInputs.apply(field.inputFormatters, field.text)
        if (cut !== field.text) {
            var pos = Math.min(field.cursorPosition, cut.length)
            field.text = cut
            field.cursorPosition = pos
        }
        field.changed(field.text)
    }
    onAccepted: field.fieldSubmitted(field.text)

    T.Label {
        x: field.mirrored ? 3 : 0
        width: field.width - 3
        height: field.height
        visible: field.text.length === 0 && field.preeditText.length === 0
        text: field.hint
        font: field.font
        color: Theme.colors.onSurfaceVariant
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: Text.AlignRight
        elide: Text.ElideRight
        wrapMode: field.hintLines > 1 ? Text.Wrap : Text.NoWrap
        maximumLineCount: field.hintLines
        textFormat: Text.PlainText
        // The field's description already says it.
        Accessible.ignored: true
    }
}
