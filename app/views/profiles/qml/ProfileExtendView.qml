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
            enabled: vm.applyEnabled // qmllint disable compiler
            text: Texts.applyNow
            onClicked: vm.applyNow() // qmllint disable compiler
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
            ListRow {
                objectName: "profileMode_standard"
                title: Texts.standard
                subtitle: Texts.standardModeDesc
                selected: vm.extendType === "standard"
                onTapped: vm.setExtendType("standard")
                trailing: Component {
                    SelectionBadge {
                        visible: vm.extendType === "standard" // qmllint disable compiler
                        size: 24
                    }
                }
            }
            ListRow {
                objectName: "profileMode_script"
                title: Texts.script
                subtitle: Texts.scriptModeDesc
                selected: vm.extendType === "script"
                onTapped: vm.setExtendType("script")
                trailing: Component {
                    SelectionBadge {
                        visible: vm.extendType === "script" // qmllint disable compiler
                        size: 24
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
            profileId: view.profileId // qmllint disable compiler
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
                    model: vm.scripts // qmllint disable compiler
                    ListRow {
                        id: scriptRow
                        required property string key
                        required property string label
                        required selected
                        objectName: "profileScript_" + label
                        title: label
                        onTapped: vm.chooseScript(key) // qmllint disable compiler
                        trailing: Component {
                            SelectionCheck {
                                visible: scriptRow.selected // qmllint disable compiler
                            }
                        }
                    }
                }
            }
            Item {
                visible: vm.scriptsOffered // qmllint disable compiler
                width: 1
                height: 16
            }
            // The button keeps its own 16 from the sides: it spans the unpadded width.
            // It leads to the scripts page, so it waits for that page.
            MoreActionButton {
                objectName: "profileGoToScripts"
                visible: vm.scriptsOffered // qmllint disable compiler
                x: -16
                width: parent.width + 32
                title: Texts.goToConfigureScript
            }
        }
    }
}
