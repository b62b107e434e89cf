import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.CustomProfile
import Tarnwick.Views.Editor

// Adding or editing one proxy group: the issue banner, name, type and icon, the members and, for
// a stored group, Delete. The view model holds the working copy and decides the save.
FormPage {
    id: view
    objectName: "editProxyGroupView"

    property string profileId
    property string groupId
    readonly property alias model: vm

    title: vm.title
    errorText: vm.issues
    saving: vm.saving
    onSave: vm.save()
    actions: [quickEditAction]
    readonly property IconButtonData quickEditData: quickEditAction

    IconButtonData {
        id: quickEditAction
        glyph: "formPencil"
        tooltip: Texts.quickEdit
        onPressed: vm.quickEdit()
    }

    GroupEditorViewModel {
        id: vm
        groupId: view.groupId
        profileId: view.profileId
        onSaved: BaseNavigator.pop(view)
        onDeleted: BaseNavigator.pop(view)
    }

    ListSection {
        width: parent.width
        title: Texts.general
        FormRow {
            objectName: "groupNameRow"
            title: Texts.name
            error: vm.nameInvalid
            value: Component {
                FormRowTextField {
                    objectName: "groupNameField"
                    hint: Texts.inputProxyGroupName
                    label: Texts.name
                    initialValue: vm.formGeneration >= 0 ? vm.name : ""
                    inputFormatters: FormInputs.policyName(64)
                    onChanged: text => vm.setName(text)
                    onFieldSubmitted: vm.save()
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
                        text: vm.typeName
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
                    CommonPopupMenuItem { label: "Selector"; onPressed: vm.setType(label) },
                    CommonPopupMenuItem { label: "URLTest"; onPressed: vm.setType(label) },
                    CommonPopupMenuItem { label: "Fallback"; onPressed: vm.setType(label) },
                    CommonPopupMenuItem { label: "LoadBalance"; onPressed: vm.setType(label) }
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
                    initialValue: vm.formGeneration >= 0 ? vm.icon : ""
                    inputMethodHints: Qt.ImhUrlCharactersOnly
                    onChanged: text => vm.setIcon(text)
                }
            }
        }
    }

    ListSection {
        width: parent.width
        title: Texts.nodes
        Repeater {
            model: vm.members
            CustomMemberRow {
                editor: vm
            }
        }
        FormRow {
            id: addRow
            objectName: "groupAddNodes"
            title: Texts.addNodes
            titleStyle: ({ color: Theme.colors.primary })
            tappable: true
            leading: Component {
                EntryButton {
                    add: true
                    Accessible.name: Texts.addNodes
                    onPressed: addRow.tap()
                }
            }
            onTap: BaseNavigator.push(view, picker, { editor: vm })
        }
    }

    ListSection {
        width: parent.width
        title: Texts.action
        visible: !vm.isNew
        FormRow {
            objectName: "groupDelete"
            title: Texts.delete_
            titleStyle: ({ color: Theme.colors.error })
            tappable: true
            onTap: vm.askDelete()
        }
    }

    // Opens the configuration editor that the quick edit asks for.
    EditorHost {}

    Component {
        id: picker
        MemberPickerPage {}
    }
}
