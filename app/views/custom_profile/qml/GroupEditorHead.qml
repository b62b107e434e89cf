import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.CustomProfile

// The group editor's rows above its members: the issue banner, the name, type and icon, and the
// members' header.
Column {
    id: root

    required property GroupEditorViewModel editor

    ErrorBanner {
        objectName: "groupEditorBanner"
        width: root.width
        message: root.editor.issues
    }
    ListSection {
        width: root.width
        title: Texts.general
        FormRow {
            objectName: "groupNameRow"
            title: Texts.name
            error: root.editor.nameInvalid
            value: Component {
                FormRowTextField {
                    objectName: "groupNameField"
                    hint: Texts.inputProxyGroupName
                    label: Texts.name
                    initialValue: root.editor.formGeneration >= 0 ? root.editor.name : "" // qmllint disable compiler
                    inputFormatters: FormInputs.policyName(64)
                    onChanged: text => root.editor.setName(text) // qmllint disable compiler
                    onFieldSubmitted: root.editor.save() // qmllint disable compiler
                }
            }
        }
        FormRow {
            id: typeRow
            objectName: "groupTypeRow"
            title: Texts.proxyType
            tappable: true
            onTap: typeMenu.openAt(Qt.point(typeRow.width, typeRow.height / 2), false)
            value: Component {
                Row {
                    spacing: 4
                    AppText {
                        objectName: "groupTypeText"
                        anchors.verticalCenter: parent.verticalCenter
                        role: AppTextStyle.Body
                        textFormat: Text.PlainText
                        color: Theme.colors.onSurfaceVariant
                        text: root.editor.typeName // qmllint disable compiler
                    }
                    GlyphIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "chevronForward"
                        size: 16
                        color: Theme.colors.onSurfaceVariant
                    }
                }
            }
            ContextMenuRegion {
                id: typeMenu
                anchors.fill: parent
                enabled: false
                items: [
                    CommonPopupMenuItem { label: "Selector"; onPressed: root.editor.setType(label) },
                    CommonPopupMenuItem { label: "URLTest"; onPressed: root.editor.setType(label) },
                    CommonPopupMenuItem { label: "Fallback"; onPressed: root.editor.setType(label) },
                    CommonPopupMenuItem { label: "LoadBalance"; onPressed: root.editor.setType(label) }
                ]
            }
        }
        FormRow {
            objectName: "groupIconRow"
            title: Texts.icon
            value: Component {
                FormRowTextField {
                    objectName: "groupIconField"
                    hint: Texts.optional
                    label: Texts.icon
                    initialValue: root.editor.formGeneration >= 0 ? root.editor.icon : "" // qmllint disable compiler
                    inputMethodHints: Qt.ImhUrlCharactersOnly
                    onChanged: text => root.editor.setIcon(text) // qmllint disable compiler
                }
            }
        }
    }
    ListHeader {
        width: root.width
        title: Texts.nodes
    }
}
