import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.CustomProfile

// One row of the typed proxy form, drawn by its kind: text and secret rows type into the held
// proxy at once, a toggle switches, a picker and "Add setting" ask the editor to choose, a list
// or map opens its page, Delete asks before it deletes. The section's header opens its first row.
Column {
    id: slot

    required property ProxyEditorViewModel editor
    required property string rowKey
    required property string kind
    required property string section
    required property string label
    required property string value
    required property string hint
    required property int maxLength
    required property bool digitsOnly
    required property bool policyName
    required property bool obscured
    required property bool checked
    required property bool removable
    required property bool invalid
    required property int position

    readonly property bool opensSection: position === ItemPosition.Start
                                         || position === ItemPosition.StartAndEnd
    readonly property var formatters: slot.policyName ? FormInputs.policyName(slot.maxLength)
                                    : slot.digitsOnly ? FormInputs.digitsOnly(slot.maxLength)
                                    : FormInputs.limit(slot.maxLength)

    ListHeader {
        width: slot.width
        visible: slot.opensSection
        title: slot.section
    }
    FormRow {
        objectName: "proxyRow_" + slot.rowKey
        width: slot.width
        visible: slot.kind !== "toggle"
        ItemPositionProvider.position: slot.position
        title: slot.label
        error: slot.invalid
        readonly property bool opensPage: slot.kind === "list" || slot.kind === "map"
        tappable: slot.kind === "picker" || opensPage || slot.kind === "add"
                  || slot.kind === "action"
        titleColor: slot.kind === "add" ? Theme.colors.primary
                  : slot.kind === "action" ? Theme.colors.error : Theme.colors.onSurface
        leading: slot.removable ? removeButton : slot.kind === "add" ? addButton : null
        value: slot.kind === "text" ? textInput : slot.kind === "secret" ? secretInput
             : slot.kind === "picker" || opensPage ? pickerValue : null
        onTap: {
            if (slot.kind === "picker")
                slot.editor.pick(slot.rowKey)
            else if (opensPage)
                slot.editor.openValues(slot.rowKey)
            else if (slot.kind === "add")
                slot.editor.addSetting()
            else if (slot.kind === "action")
                slot.editor.askDelete()
        }
    }
    ListRow {
        objectName: "proxyToggle_" + slot.rowKey
        width: slot.width
        visible: slot.kind === "toggle"
        ItemPositionProvider.position: slot.position
        action: ListAction.Toggle
        // The title lines up with the form rows' beside a remove button.
        horizontalTitleGap: 0
        title: slot.label
        checked: slot.checked
        leading: slot.removable ? removeButton : null
        onToggled: on => slot.editor.setToggle(slot.rowKey, on)
        onTapped: slot.editor.setToggle(slot.rowKey, !slot.checked)
    }

    // Made by the rows' Loaders, which 6.4 cannot hand a bound component: the slot is an id
    // here that the compiler does not resolve.
    // qmllint disable compiler
    Component {
        id: textInput
        FormRowTextField {
            objectName: "proxyField_" + slot.rowKey
            hint: slot.hint
            label: slot.label
            initialValue: slot.editor && slot.editor.formGeneration >= 0 ? slot.value : ""
            inputFormatters: slot.formatters
            keyboardType: slot.digitsOnly ? Qt.ImhDigitsOnly : Qt.ImhNone
            autocorrect: false
            onChanged: text => slot.editor.setText(slot.rowKey, text)
            onFieldSubmitted: slot.editor.save()
        }
    }
    Component {
        id: secretInput
        FormRowSecretTextField {
            id: secret
            objectName: "proxySecret_" + slot.rowKey
            hint: slot.hint
            label: slot.label
            text: slot.editor && slot.editor.formGeneration >= 0 ? slot.value : ""
            inputFormatters: FormInputs.limit(slot.maxLength)
            obscured: slot.obscured
            onObscuredChanged: if (secret.obscured !== slot.obscured) slot.editor.toggleRevealed(slot.rowKey)
            onChanged: text => slot.editor.setText(slot.rowKey, text)
            onFieldSubmitted: slot.editor.save()
        }
    }
    Component {
        id: pickerValue
        Row {
            spacing: 4
            AppText {
                anchors.verticalCenter: parent.verticalCenter
                role: AppTextStyle.Body
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Theme.colors.onSurfaceVariant
                text: slot.value.length > 0 ? slot.value : slot.hint
            }
            GlyphIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "chevronForward"
                size: 16
                color: Theme.colors.onSurfaceVariant
            }
        }
    }
    Component {
        id: removeButton
        EntryButton {
            objectName: "proxyRemove_" + slot.rowKey
            add: false
            Accessible.name: Texts.remove + " " + slot.label
            onPressed: slot.editor.removeOption(slot.rowKey)
        }
    }
    Component {
        id: addButton
        EntryButton {
            add: true
            Accessible.name: slot.label
            onPressed: slot.editor.addSetting()
        }
    }
    // qmllint enable compiler
}
