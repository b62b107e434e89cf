import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.CustomProfile

// The group editor's "Options": a row for each optional setting the group carries, with its
// remove button, then "Add setting" while one is left. The model writes every change into the
// editor's group.
Column {
    id: root

    required property GroupEditorViewModel editor

    GroupOptionsModel {
        id: options
        editor: root.editor
    }

    ListHeader {
        width: root.width
        visible: repeater.count > 0
        title: Texts.options
    }
    Repeater {
        id: repeater
        model: options.rows
        delegate: Item {
            id: slot

            required property string optionKey
            required property string kind
            required property string label
            required property string value
            required property string unit
            required property bool checked
            required property int maxLength
            required property bool invalid
            required property int position

            width: root.width // qmllint disable compiler
            height: slot.kind === "toggle" ? toggleRow.height : formRow.height

            FormRow {
                id: formRow
                objectName: "groupOption_" + slot.optionKey
                width: slot.width
                visible: slot.kind !== "toggle"
                ItemPositionProvider.position: slot.position
                title: slot.label
                error: slot.invalid
                tappable: slot.kind === "picker" || slot.kind === "add"
                titleColor: slot.kind === "add" ? Theme.colors.primary : Theme.colors.onSurface
                leading: slot.kind === "add" ? addButton : removeButton
                value: slot.kind === "number" || slot.kind === "text" ? textInput
                     : slot.kind === "picker" ? pickerValue : null
                onTap: slot.kind === "add" ? options.add() : options.pick(slot.optionKey) // qmllint disable compiler
            }
            ListRow {
                id: toggleRow
                objectName: "groupOptionToggle_" + slot.optionKey
                width: slot.width
                visible: slot.kind === "toggle"
                ItemPositionProvider.position: slot.position
                action: ListAction.Toggle
                // The title lines up with the form rows' beside a remove button.
                horizontalTitleGap: 0
                title: slot.label
                checked: slot.checked
                leading: removeButton
                onToggled: options.toggle(slot.optionKey) // qmllint disable compiler
                onTapped: options.toggle(slot.optionKey) // qmllint disable compiler
            }

            // Made by the rows' Loaders, which 6.4 cannot hand a bound component.
            // qmllint disable compiler
            Component {
                id: textInput
                Row {
                    spacing: 4
                    FormRowTextField {
                        objectName: "groupOptionField_" + slot.optionKey
                        width: 160
                        anchors.verticalCenter: parent.verticalCenter
                        hint: Texts.optional
                        label: slot.label
                        initialValue: root.editor.formGeneration >= 0 ? slot.value : ""
                        inputFormatters: slot.kind === "number" ? FormInputs.digitsOnly(slot.maxLength)
                                                                : FormInputs.limit(slot.maxLength)
                        keyboardType: slot.kind === "number" ? Qt.ImhDigitsOnly
                                    : slot.optionKey === "url" ? Qt.ImhUrlCharactersOnly : Qt.ImhNone
                        autocorrect: false
                        onChanged: text => options.setText(slot.optionKey, text)
                    }
                    AppText {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: slot.unit.length > 0
                        role: AppTextStyle.Subheadline
                        textFormat: Text.PlainText
                        color: Theme.colors.onSurfaceVariant
                        text: slot.unit
                    }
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
                        text: slot.value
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
                    objectName: "groupOptionRemove_" + slot.optionKey
                    add: false
                    Accessible.name: Texts.remove + " " + slot.label
                    onPressed: options.remove(slot.optionKey)
                }
            }
            Component {
                id: addButton
                EntryButton {
                    add: true
                    Accessible.name: slot.label
                    onPressed: options.add()
                }
            }
            // qmllint enable compiler
        }
    }
}
