pragma ComponentBehavior: Bound
import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Preferences
import Tarnwick.Views.Shared

// The "Advanced" hub: the further pages of the navigation, the seldom-changed settings and the
// information pages. A page this build lacks has no row.
CommonScaffold {
    id: view
    objectName: "toolsView"

    title: Texts.navAdvanced

    ToolsViewModel {
        id: vm
    }

    PageBody {
        // The further pages: a side sheet on a wide window unless the item wants a full page.
        ListSection {
            objectName: "toolsNavigation"
            width: parent.width
            Repeater {
                model: vm.navigationRows
                ToolsPageRow {
                    required property string key
                    required title
                    required glyph
                    objectName: "toolsNav_" + key
                    onTapped: vm.openRow(key)
                }
            }
        }

        ListSection {
            objectName: "toolsSettings"
            width: parent.width
            title: Texts.settings
            footer: vm.settingsFooter
            ToolsPageRow {
                objectName: "toolsSystemProxy"
                action: ListAction.Toggle
                title: Texts.systemProxy
                glyph: "prefsShuffle"
                checked: vm.systemProxy
                onToggled: (value) => vm.setSystemProxy(value)
            }
            ToolsPageRow {
                objectName: "toolsBackup"
                title: Texts.backupAndRestore
                glyph: "prefsCloud"
                onTapped: vm.openBackup()
            }
            ToolsPageRow {
                objectName: "toolsTheme"
                title: Texts.theme
                glyph: "prefsBrush"
                onTapped: vm.openTheme()
            }
            ToolsPageRow {
                objectName: "toolsHotkeys"
                title: Texts.hotkeyManagement
                glyph: "prefsKeyboard"
                onTapped: vm.openHotKeys()
            }
            // The network and DNS pages, added rules and scripts.
            ToolsPageRow {
                objectName: "toolsAdvancedConfig"
                title: Texts.advancedConfig
                glyph: "prefsWrench"
                onTapped: vm.openAdvancedConfig()
            }
            // Proxies, rule providers, filters and icon sets for custom profiles.
            ToolsPageRow {
                objectName: "toolsCustomResources"
                title: Texts.customProfileResources
                glyph: "prefsTiles"
                onTapped: vm.openCustomResources()
            }
            ToolsPageRow {
                objectName: "toolsGeneral"
                title: Texts.general
                glyph: "prefsGear"
                onTapped: vm.openGeneral()
            }
        }

        ListSection {
            objectName: "toolsOther"
            width: parent.width
            title: Texts.other
            ToolsPageRow {
                objectName: "toolsDisclaimer"
                title: Texts.disclaimer
                glyph: "prefsGavel"
                onTapped: vm.openDisclaimer()
            }
            ToolsPageRow {
                objectName: "toolsDeveloper"
                visible: vm.developerRowShown
                title: Texts.developerMode
                glyph: "prefsChip"
                onTapped: vm.openDeveloper()
            }
            ToolsPageRow {
                objectName: "toolsAbout"
                title: Texts.about
                glyph: "prefsInfo"
                onTapped: vm.openAbout()
            }
        }
    }
}
