import QtQuick
import Tarnwick.Ui
import Tarnwick.ViewKit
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
            id: iconRow
            objectName: "groupIconRow"
            title: Texts.icon
            tappable: true
            onTap: root.editor.openIconPicker()
            value: Component {
                Row {
                    spacing: 4
                    AppText {
                        objectName: "groupIconOptional"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: root.editor.icon.length === 0 // qmllint disable compiler
                        role: AppTextStyle.Body
                        color: Theme.colors.withOpacity(Theme.colors.onSurface, 0.45)
                        text: Texts.optional
                    }
                    TargetIcon {
                        objectName: "groupIconImage"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: root.editor.icon.length > 0 // qmllint disable compiler
                        icon: root.editor.icon // qmllint disable compiler
                        size: 28
                    }
                    GlyphIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "chevronForward"
                        size: 16
                        color: Theme.colors.onSurfaceVariant
                    }
                }
            }
        }
    }
    ListHeader {
        width: root.width
        title: Texts.nodes
    }
}
