import QtQuick
import QtQuick.Templates as T
import Tarnwick.Ui

// A dialog with one text field: Submit returns the text (never while the validator objects),
// Cancel returns nothing, and Reset (offered while the text differs from `resetValue`) returns
// the reset value. With a `submitter` (a slow check: run(text), then answered(problem)) Submit
// waits for its answer and closes only on an empty one. Shown through
// Popups.showFloatingDialog; `finished` carries the result too. A `secret` is one line, hidden
// as it is typed until its eye button shows it.
CommonDialog {
    id: dialog

    property string value
    property string suffixText
    property string labelText
    property string hintText
    // A string, or undefined when there is no reset.
    property var resetValue: undefined
    // function (text) -> message, or a falsy value when the text is fine.
    property var validator: null
    property int maxLength: -1
    property bool digitsOnly: false
    property int inputMethodHints: Qt.ImhUrlCharactersOnly
    property bool interacted: false
    // The field's least height in lines; it grows with its text.
    property int minLines: 1
    property string confirmText: Texts.submit
    property bool cancelOffered: true
    property bool secret: false
    property bool obscured: secret
    // run(text) and answered(problem); null: the text is taken at once.
    property var submitter: null
    property bool busy: false
    property string submitProblem
    readonly property string text: secret ? secretField.text : field.text
    readonly property bool offersReset: InputRules.offersReset(text, resetValue !== undefined,
                                                               resetValue === undefined ? "" : resetValue)
    readonly property string errorText: submitProblem.length > 0 ? submitProblem
                                                                 : interacted ? messageFor(text) : ""

    signal finished(var result)

    function messageFor(text) { // qmllint disable compiler
        if (!validator) return ""; // qmllint disable compiler
        const message = validator(text);
        return message ? String(message) : "";
    }
    function finish(result: var) {
        finished(result);
        close(result);
    }
    function submit() {
        interacted = true;
        if (busy || messageFor(text).length > 0) return;
        if (!submitter) {
            finish(text);
            return;
        }
        busy = true;
        submitProblem = "";
        submitter.run(text); // qmllint disable compiler
    }

    actions: [
        AlertAction {
            objectName: "firstAction"
            visible: dialog.cancelOffered || dialog.offersReset
            text: dialog.offersReset ? Texts.reset : Texts.cancel
            onClicked: dialog.finish(dialog.offersReset ? dialog.resetValue : undefined)
        },
        AlertAction {
            objectName: "submitAction"
            enabled: !dialog.busy
            text: dialog.confirmText
            onClicked: dialog.submit()
        }
    ]

    Connections {
        target: dialog.submitter
        ignoreUnknownSignals: true
        function onAnswered(problem: string) { // qmllint disable compiler
            dialog.busy = false;
            if (problem.length > 0) dialog.submitProblem = problem;
            else dialog.finish(dialog.text);
        }
    }

    Column {
        width: 288
        spacing: 6
        Item {
            width: parent.width
            height: Math.max(48, dialog.secret ? secretField.implicitHeight : field.implicitHeight)
            RoundedShape {
                anchors.fill: parent
                radius: 16
                color: Theme.colors.surfaceColor(dialog.SurfaceScope.raisedLevel)
                borderWidth: field.activeFocus || secretField.activeFocus ? 2 : 0
                borderColor: dialog.errorText.length > 0 ? Theme.colors.error : Theme.colors.primary
                borderAlign: -1
                mirrored: dialog.LayoutMirroring.enabled
            }
            T.TextArea {
                id: field
                objectName: dialog.secret ? "" : "inputField"
                visible: !dialog.secret
                anchors.left: parent.left
                anchors.right: suffix.left
                anchors.verticalCenter: parent.verticalCenter
                leftPadding: 16
                rightPadding: suffix.visible ? 4 : 16
                topPadding: 12
                bottomPadding: 12
                // A line of text tall at least: an empty field with a hint otherwise takes only
                // the template's height, too low to show what is typed.
                implicitHeight: Math.max(contentHeight, hintLine.implicitHeight * dialog.minLines)
                                + topPadding + bottomPadding
                text: dialog.value
                wrapMode: TextEdit.Wrap
                textFormat: TextEdit.PlainText
                inputMethodHints: dialog.inputMethodHints
                font: Theme.theme.font(AppTextStyle.Body, false, MediaScope.textScale)
                color: Theme.colors.onSurface
                selectionColor: Theme.colors.primaryContainer
                selectedTextColor: Theme.colors.onPrimaryContainer
                placeholderText: dialog.hintText.length > 0 ? dialog.hintText : dialog.labelText
                placeholderTextColor: Theme.colors.onSurfaceVariant
                Accessible.role: Accessible.EditableText
                Accessible.name: dialog.title
                Accessible.description: dialog.errorText
                // The formatters run on what the user typed or pasted, never on text still being
                // composed by an input method.
                onTextChanged: {
                    if (!activeFocus || inputMethodComposing) return;
                    dialog.interacted = true;
                    dialog.submitProblem = "";
                    var formatted = InputRules.format(text, dialog.digitsOnly, dialog.maxLength);
                    if (formatted !== text) {
                        var cursor = Math.min(cursorPosition, formatted.length);
                        text = formatted;
                        cursorPosition = cursor;
                    }
                }
                onInputMethodComposingChanged: if (!inputMethodComposing) textChanged()
                Keys.onReturnPressed: event => {
                    if (event.modifiers & Qt.ShiftModifier) event.accepted = false;
                    else dialog.submit();
                }
                Keys.onEnterPressed: dialog.submit()

                AppText {
                    id: hintLine
                    x: field.leftPadding
                    y: field.topPadding
                    width: field.width - field.leftPadding - field.rightPadding
                    visible: field.length === 0 && field.preeditText.length === 0
                    text: field.placeholderText
                    color: field.placeholderTextColor
                    elide: Text.ElideRight
                }
            }
            T.TextField {
                id: secretField
                objectName: dialog.secret ? "inputField" : ""
                visible: dialog.secret
                enabled: dialog.secret
                anchors.left: parent.left
                anchors.right: eye.left
                anchors.verticalCenter: parent.verticalCenter
                implicitHeight: 48
                leftPadding: 16
                rightPadding: 4
                topPadding: 0
                bottomPadding: 0
                verticalAlignment: TextInput.AlignVCenter
                background: null
                text: dialog.secret ? dialog.value : ""
                echoMode: dialog.obscured ? TextInput.Password : TextInput.Normal
                inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase // qmllint disable compiler
                font: Theme.theme.font(AppTextStyle.Body, false, MediaScope.textScale)
                color: Theme.colors.onSurface
                selectionColor: Theme.colors.primaryContainer
                selectedTextColor: Theme.colors.onPrimaryContainer
                placeholderText: dialog.hintText.length > 0 ? dialog.hintText : dialog.labelText
                placeholderTextColor: Theme.colors.onSurfaceVariant
                Accessible.role: Accessible.EditableText
                Accessible.name: dialog.title
                Accessible.description: dialog.errorText
                onTextChanged: {
                    if (!activeFocus || inputMethodComposing) return;
                    dialog.interacted = true;
                    dialog.submitProblem = "";
                    var formatted = InputRules.format(text, dialog.digitsOnly, dialog.maxLength);
                    if (formatted !== text) {
                        var cursor = Math.min(cursorPosition, formatted.length);
                        text = formatted;
                        cursorPosition = cursor;
                    }
                }
                onAccepted: dialog.submit()
                // Qt 6.4 reads a text input's accessible text from its `text`, the secret in
                // clear, unless the item offers a document: this one holds what the field shows.
                property var textDocument: secretShown.textDocument

                TextEdit {
                    id: secretShown
                    visible: false
                    textFormat: TextEdit.PlainText
                    text: dialog.obscured ? "\u2022".repeat(secretField.length) : secretField.text
                }

                AppText {
                    x: secretField.leftPadding
                    anchors.verticalCenter: parent.verticalCenter
                    width: secretField.width - secretField.leftPadding - secretField.rightPadding
                    visible: secretField.length === 0 && secretField.preeditText.length === 0
                    text: secretField.placeholderText
                    color: secretField.placeholderTextColor
                    elide: Text.ElideRight
                }
            }
            FormIconButton {
                id: eye
                objectName: "secretToggle"
                visible: dialog.secret
                width: visible ? implicitWidth : 0
                anchors.right: parent.right
                anchors.rightMargin: visible ? 8 : 0
                anchors.verticalCenter: parent.verticalCenter
                glyph: dialog.obscured ? "eye" : "formEyeOff"
                iconSize: 20
                color: Theme.colors.withOpacity(Theme.colors.onSurface, 0.6)
                tooltip: dialog.obscured ? Texts.showPassword : Texts.hidePassword
                label: Texts.showPassword
                checkable: true
                checked: !dialog.obscured
                onPressed: dialog.obscured = !dialog.obscured
            }
            AppText {
                id: suffix
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                visible: dialog.suffixText.length > 0
                width: visible ? implicitWidth : 0
                text: dialog.suffixText
                color: Theme.colors.onSurfaceVariant
            }
        }
        AppText {
            objectName: "errorText"
            width: parent.width
            visible: dialog.errorText.length > 0
            leftPadding: 16
            role: AppTextStyle.Footnote
            text: dialog.errorText
            color: Theme.colors.error
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
        }
    }
}
