import QtQuick
import QtQuick.Layouts
import Tarnwick.Ui

// A form row's input for a secret (password, key): hidden at first, with a show/hide button.
Item {
    id: root

    property alias text: field.text
    property alias hint: field.hint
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
        onPressed: root.obscured = !root.obscured
    }
}
