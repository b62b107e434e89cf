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
    isLoading: vm.applyOperation.running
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
                trailing: vm.extendType === "standard" ? shownBadge : hiddenBadge
            }
            ListRow {
                objectName: "profileMode_script"
                title: Texts.script
                subtitle: Texts.scriptModeDesc
                selected: vm.extendType === "script"
                onTapped: vm.setExtendType("script")
                trailing: vm.extendType === "script" ? shownBadge : hiddenBadge
            }
        }

        Loader {
            width: parent.width
            active: vm.extendType !== "script"
            visible: active
            sourceComponent: standardContent
        }
        Column {
            width: parent.width
            visible: vm.extendType === "script"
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
                width: 1
                height: 16
            }
            // The button keeps its own 16 from the sides: it spans the unpadded width.
            MoreActionButton {
                objectName: "profileGoToScripts"
                x: -16
                width: parent.width + 32
                title: Texts.goToConfigureScript
                onClicked: vm.openScripts()
            }
        }
    }

    // The mode rows' badge, the same size shown or not so the rows keep their layout.
    Component {
        id: shownBadge
        SelectionBadge { size: 24 }
    }
    Component {
        id: hiddenBadge
        SelectionBadge { size: 24; visible: false }
    }
    Component {
        id: standardContent
        ProfileStandardContent {
            profileId: view.profileId // qmllint disable compiler
        }
    }
}
