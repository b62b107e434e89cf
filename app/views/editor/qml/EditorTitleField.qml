import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Editor

// The page's title field: one line, at most 64 characters, "Unnamed" while empty; it takes
// input only where the caller allows renaming.
Item {
    id: field
    objectName: "editorTitleField"

    readonly property EditorPageViewModel model: EditorPageViewModel.model

    implicitWidth: 240
    implicitHeight: input.implicitHeight

    TextInput {
        id: input
        objectName: "editorTitleInput"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: field.model ? field.model.titleText : ""
        readOnly: !field.model || !field.model.titleEditable
        maximumLength: 64
        clip: true
        font: Theme.theme.font(AppTextStyle.PageTitle, true, MediaScope.textScale)
        color: Theme.colors.onSurface
        horizontalAlignment: TextInput.AlignLeft
        onTextEdited: if (field.model) field.model.titleText = input.text
        Accessible.role: Accessible.EditableText
        Accessible.name: Texts.name
    }
    AppText {
        anchors.fill: input
        role: AppTextStyle.PageTitle
        emphasized: true
        color: Theme.colors.onSurfaceVariant
        text: Texts.unnamed
        visible: input.text.length === 0
        Accessible.ignored: true
    }
}
