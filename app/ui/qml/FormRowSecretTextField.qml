import QtQuick
import QtQuick.Layouts
import Tarnwick.Ui

// A form row's input for a secret (password, key): hidden at first, with a show/hide button.
Item {
    id: root

    property alias text: field.text
    property alias hint: field.hint
    property alias label: field.label
    property alias errorText: field.errorText
    property alias textInputAction: field.textInputAction
    property alias inputFormatters: field.inputFormatters
    property bool obscured: true
    readonly property alias field: field
    readonly property alias toggle: toggle

    signal changed(string text)
    signal fieldSubmitted(string text)

    // A form row gives its input the whole room after the title.
    Layout.fillWidth: true
    implicitWidth: 200
    implicitHeight: 56
    // Qt 6.4 keeps a password field's own accessible name empty, so the field and its toggle
    // sit in a group that carries it; a screen reader speaks the group as focus enters it.
    Accessible.role: Accessible.Grouping
    Accessible.name: field.label.length > 0 ? field.label : field.hint

    FormRowTextField {
        id: field
        x: root.LayoutMirroring.enabled ? toggle.width : 0
        width: root.width - toggle.width
        height: root.height
        echoMode: root.obscured ? TextInput.Password : TextInput.Normal
        autocorrect: false
        enableSuggestions: false
        focus: true
        onChanged: t => root.changed(t)
        onFieldSubmitted: t => root.fieldSubmitted(t)
        // Qt 6.4 reads a text input's accessible text from its `text`, the secret in clear,
        // unless the item offers a document: this one holds what the field shows. A var, so
        // that it reads as no document (not a null one) before the binding has run.
        property var textDocument: shown.textDocument
    }
    TextEdit {
        id: shown
        visible: false
        textFormat: TextEdit.PlainText
        text: root.obscured ? "\u2022".repeat(field.length) : field.text
    }
    FormIconButton {
        id: toggle
        objectName: "secretToggle"
        anchors.verticalCenter: parent.verticalCenter
        x: root.LayoutMirroring.enabled ? 0 : root.width - width
        glyph: root.obscured ? "eye" : "formEyeOff"
        iconSize: 20
        color: Theme.colors.withOpacity(Theme.colors.onSurface, 0.6)
        tooltip: root.obscured ? Texts.showPassword : Texts.hidePassword
        // One name, and whether the password shows as the checked state.
        label: Texts.showPassword
        checkable: true
        checked: !root.obscured
        onPressed: root.obscured = !root.obscured
    }
}
