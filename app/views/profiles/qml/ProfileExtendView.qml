import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Profiles
import Tarnwick.Views.Shared

// Extending a file or subscription profile: the mode (standard or script), its content, and
// "Apply now" while the current profile's running configuration lags behind the edits.
CommonScaffold {
    id: view
    objectName: "profileExtendView"

    property string profileId
    readonly property alias model: vm

    title: Texts.extend
    isLoading: vm.applying
    actionWidgets: vm.applyShown ? [applyButton] : []

    Component {
        id: applyButton
        TonalFilledButton {
            objectName: "profileApplyNow"
            enabled: vm.applyEnabled
            text: Texts.applyNow
            onClicked: vm.applyNow()
        }
    }

    ProfileExtendViewModel {
        id: vm
        profileId: view.profileId
    }

    PageBody {
        ListSection {
            width: parent.width
            title: Texts.extendMode
            Repeater {
                model: [
                    { type: "standard", title: Texts.standard, subtitle: Texts.standardModeDesc },
                    { type: "script", title: Texts.script, subtitle: Texts.scriptModeDesc }
                ]
                ListRow {
                    id: modeRow
                    required property var modelData
                    objectName: "profileMode_" + modelData.type
                    title: modelData.title
                    subtitle: modelData.subtitle
                    selected: vm.extendType === modelData.type
                    onTapped: vm.setExtendType(modelData.type)
                    trailing: Component {
                        SelectionBadge {
                            visible: vm.extendType === modeRow.modelData.type
                            size: 24
                        }
                    }
                }
            }
        }

        Loader {
            width: parent.width
            sourceComponent: vm.extendType === "script" ? scriptContent : standardContent
        }
    }

    Component {
        id: standardContent
        ProfileStandardContent {
            profileId: view.profileId
        }
    }
    Component {
        id: scriptContent
        Column {
            width: parent ? parent.width : 0
            ListSection {
                width: parent.width
                title: Texts.extendScript
                Repeater {
                    model: vm.scripts
                    ListRow {
                        id: scriptRow
                        required property string key
                        required property string label
                        required selected
                        objectName: "profileScript_" + label
                        title: label
                        onTapped: vm.chooseScript(key)
                        trailing: Component {
                            SelectionCheck {
                                visible: scriptRow.selected
                            }
                        }
                    }
                }
            }
            Item {
                visible: vm.scriptsOffered
                width: 1
                height: 16
            }
            // The button keeps its own 16 from the sides: it spans the unpadded width.
            // It leads to the scripts page, so it waits for that page.
            MoreActionButton {
                objectName: "profileGoToScripts"
                visible: vm.scriptsOffered
                x: -16
                width: parent.width + 32
                title: Texts.goToConfigureScript
            }
        }
    }
}
