import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.CustomProfile

// One row of a proxy provider's "Options": a text or number field (with its unit), a switch, the
// IP version with its chevron, or "Add setting" in the primary colour. Each leads with its remove
// button; every change goes to the view model at once.
Item {
    id: slot

    required property ProviderOptionsViewModel options
    required property string optionKey
    required property string kind
    required property string label
    required property string value
    required property string unit
    required property bool checked
    required property int maxLength
    required property int position

    height: slot.kind === "toggle" ? toggleRow.height : formRow.height

    FormRow {
        id: formRow
        objectName: "providerOption_" + slot.optionKey
        width: slot.width
        visible: slot.kind !== "toggle"
        ItemPositionProvider.position: slot.position
        title: slot.label
        tappable: slot.kind === "choice" || slot.kind === "add"
        titleColor: slot.kind === "add" ? Theme.colors.primary : Theme.colors.onSurface
        leading: slot.kind === "add" ? addButton : removeButton
        value: slot.kind === "number" || slot.kind === "text" ? textInput
             : slot.kind === "choice" ? choiceValue : null
        onTap: slot.kind === "add" ? slot.options.addSetting() : slot.options.pick(slot.optionKey)
    }
    ListRow {
        id: toggleRow
        objectName: "providerOptionToggle_" + slot.optionKey
        width: slot.width
        visible: slot.kind === "toggle"
        ItemPositionProvider.position: slot.position
        action: ListAction.Toggle
        horizontalTitleGap: 0
        title: slot.label
        checked: slot.checked
        leading: removeButton
        onToggled: slot.options.toggle(slot.optionKey)
        onTapped: slot.options.toggle(slot.optionKey)
    }

    // Made by the rows' Loaders, which 6.4 cannot hand a bound component.
    // qmllint disable compiler
    Component {
        id: textInput
        Row {
            spacing: 4
            FormRowTextField {
                objectName: "providerOptionField_" + slot.optionKey
                width: 160
                anchors.verticalCenter: parent.verticalCenter
                hint: Texts.optional
                label: slot.label
                initialValue: slot.options.formGeneration >= 0 ? slot.value : ""
                inputFormatters: slot.kind === "number" ? FormInputs.digitsOnly(slot.maxLength)
                                                        : FormInputs.limit(slot.maxLength)
                keyboardType: slot.kind === "number" ? Qt.ImhDigitsOnly
                            : slot.optionKey === "url" ? Qt.ImhUrlCharactersOnly : Qt.ImhNone
                autocorrect: false
                onChanged: text => slot.options.setText(slot.optionKey, text)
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
        id: choiceValue
        Row {
            spacing: 4
            AppText {
                anchors.verticalCenter: parent.verticalCenter
                role: AppTextStyle.Body
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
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
            objectName: "providerOptionRemove_" + slot.optionKey
            add: false
            Accessible.name: Texts.remove + " " + slot.label
            onPressed: slot.options.remove(slot.optionKey)
        }
    }
    Component {
        id: addButton
        EntryButton {
            objectName: "providerOptionAdd"
            add: true
            Accessible.name: slot.label
            onPressed: slot.options.addSetting()
        }
    }
    // qmllint enable compiler
}
