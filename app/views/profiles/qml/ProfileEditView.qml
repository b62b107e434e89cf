import QtQuick
import QtQuick.Layouts
import Tarnwick.Ui
import Tarnwick.Views.Editor
import Tarnwick.Views.Profiles

// Editing a file or subscription profile: name, URL, age secret key, auto update and the profile
// file (edit its text or upload another). Checks show after the first Save; a pending file asks
// before the view is left.
FormPage {
    id: view
    objectName: "profileEditView"

    property string profileId
    property bool closing: false
    readonly property alias model: vm

    title: Texts.edit
    errorText: vm.issueMessage !== "" ? vm.issueMessage : vm.notice

    function close() {
        view.closing = true
        BaseNavigator.pop(view)
    }

    onSave: vm.save()

    ProfileEditViewModel {
        id: vm
        profileId: view.profileId
        onCloseRequested: view.close()
    }

    CommonPopScope {
        onPop: () => view.closing || vm.leave()
    }

    // Opens the configuration editor that vm.editFile asks for.
    EditorHost {}

    ListSection {
        width: parent.width
        FormRow {
            objectName: "profileNameRow"
            title: Texts.name
            error: vm.issueField === "label"
            value: Component {
                FormRowTextField {
                    objectName: "profileNameField"
                    hint: Texts.required
                    initialValue: vm.label // qmllint disable compiler
                    inputFormatters: FormInputs.limit(64)
                    textInputAction: Qt.EnterKeyNext
                    onChanged: function (text) { vm.label = text }
                }
            }
        }
        FormRow {
            objectName: "profileUrlRow"
            visible: vm.showUrl
            title: Texts.url
            error: vm.issueField === "url"
            value: Component {
                FormRowTextField {
                    objectName: "profileUrlField"
                    hint: Texts.required
                    initialValue: vm.url // qmllint disable compiler
                    keyboardType: Qt.ImhUrlCharactersOnly
                    inputFormatters: FormInputs.limit(2048)
                    autocorrect: false
                    onChanged: function (text) { vm.url = text }
                }
            }
        }
        FormRow {
            objectName: "profileKeyRow"
            title: Texts.ageSecretKey
            value: Component {
                FormRowSecretTextField {
                    objectName: "profileKeyField"
                    hint: Texts.optional
                    text: vm.ageSecretKey // qmllint disable compiler
                    onChanged: function (text) { vm.ageSecretKey = text }
                }
            }
        }
    }
    ListSection {
        width: parent.width
        visible: vm.type === "url"
        FormRow {
            objectName: "profileAutoUpdateRow"
            title: Texts.autoUpdate
            tappable: true
            onTap: vm.autoUpdate = !vm.autoUpdate
            value: Component {
                CommonSwitch {
                    objectName: "profileAutoUpdateSwitch"
                    value: vm.autoUpdate // qmllint disable compiler
                    onToggled: function (requested) { vm.autoUpdate = requested }
                }
            }
        }
        FormRow {
            objectName: "profileIntervalRow"
            visible: vm.autoUpdate
            title: Texts.autoUpdateInterval
            error: vm.issueField === "autoUpdateInterval"
            value: Component {
                // The field takes the room the unit leaves, so neither is cut at any width.
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    FormRowTextField {
                        objectName: "profileIntervalField"
                        // The row hands its title to its value, here the layout: named here.
                        label: Texts.autoUpdateInterval
                        Layout.fillWidth: true
                        Layout.minimumWidth: 48
                        initialValue: vm.interval // qmllint disable compiler
                        keyboardType: Qt.ImhDigitsOnly
                        inputFormatters: FormInputs.digitsOnly(10)
                        onChanged: function (text) { vm.interval = text }
                    }
                    AppText {
                        objectName: "profileIntervalUnit"
                        role: AppTextStyle.Body
                        color: Theme.colors.onSurfaceVariant
                        text: Texts.minutes
                    }
                }
            }
        }
    }
    ListSection {
        width: parent.width
        visible: vm.hasFileInfo
        ContextMenuRegion {
            width: parent.width
            items: [fileEdit, fileUpload]
            CommonPopupMenuItem {
                id: fileEdit; label: Texts.edit; icon: "formPencil"; onPressed: vm.editFile()
            }
            CommonPopupMenuItem {
                id: fileUpload; label: Texts.upload; icon: "profilesExport"; onPressed: vm.uploadFile()
            }
            ListRow {
                objectName: "profileFileRow"
                width: parent.width
                title: Texts.profile
                subtitle: vm.fileAge
                action: ListAction.Next
                onTapped: vm.editFile()
                // The size, then the chevron the trailing slot would otherwise replace.
                trailing: Component {
                    Row {
                        AppText {
                            anchors.verticalCenter: parent.verticalCenter
                            role: AppTextStyle.Subheadline
                            color: Theme.colors.onSurfaceVariant
                            text: vm.fileSize // qmllint disable compiler
                        }
                        DisclosureIndicator {
                            objectName: "profileFileChevron"
                            anchors.verticalCenter: parent.verticalCenter
                        }
                    }
                }
            }
        }
    }
}
