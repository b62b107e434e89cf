import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Backup
import Tarnwick.Views.Hotkeys
import Tarnwick.Views.Preferences

// The "Advanced" hub: the further pages of the navigation, the seldom-changed settings and the
// information pages. Rows of pages this build lacks are not shown.
CommonScaffold {
    id: view
    objectName: "toolsView"

    title: Texts.navAdvanced

    ToolsViewModel {
        id: vm
    }

    Component { id: backupPage; BackupAndRestoreView {} }
    Component { id: hotkeyPage; HotKeyView {} }
    Component { id: disclaimerPage; DisclaimerView {} }
    Component { id: developerPage; DeveloperView {} }
    Component { id: aboutPage; AboutView {} }

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: body.height
        boundsBehavior: Flickable.DragOverBounds
        clip: true

        Column {
            id: body
            x: 16
            width: flick.width - 32
            topPadding: FloatingBarScope.inset + 8
            bottomPadding: BottomInsetScope.inset + 16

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
                        required property url source
                        required property bool forceFull
                        objectName: "toolsNav_" + key
                        onTapped: Sheets.showExtend(view, Qt.createComponent(source), {}, // qmllint disable compiler
                                                    { forceFull: forceFull })
                    }
                }
            }

            ListSection {
                objectName: "toolsSettings"
                width: parent.width
                title: Texts.settings
                footer: vm.settingsFooter
                ListRow {
                    objectName: "toolsSystemProxy"
                    action: ListAction.Toggle
                    title: Texts.systemProxy
                    checked: vm.systemProxy
                    leading: Component { GlyphIcon { name: "prefsShuffle" } }
                    onToggled: (value) => vm.setSystemProxy(value)
                }
                ToolsPageRow {
                    objectName: "toolsBackup"
                    title: Texts.backupAndRestore
                    glyph: "prefsCloud"
                    onTapped: BaseNavigator.push(view, backupPage)
                }
                ToolsPageRow {
                    objectName: "toolsHotkeys"
                    title: Texts.hotkeyManagement
                    glyph: "prefsKeyboard"
                    onTapped: BaseNavigator.push(view, hotkeyPage)
                }
                ToolsPageRow {
                    objectName: "toolsAdvancedConfig"
                    visible: vm.advancedConfigOffered
                    title: Texts.advancedConfig
                    glyph: "prefsWrench"
                    onTapped: BaseNavigator.push(view, Qt.createComponent("AdvancedConfigView.qml"))
                }
                ToolsPageRow {
                    objectName: "toolsCustomResources"
                    visible: vm.customResourcesOffered
                    title: Texts.customProfileResources
                    glyph: "prefsTiles"
                    onTapped: BaseNavigator.push(view, Qt.createComponent("CustomResourcesView.qml"))
                }
                ToolsPageRow {
                    objectName: "toolsGeneral"
                    visible: vm.generalOffered
                    title: Texts.general
                    glyph: "prefsGear"
                    onTapped: BaseNavigator.push(view, Qt.createComponent("GeneralView.qml"))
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
                    onTapped: BaseNavigator.push(view, disclaimerPage)
                }
                ToolsPageRow {
                    objectName: "toolsDeveloper"
                    visible: vm.developerRowShown
                    title: Texts.developerMode
                    glyph: "prefsChip"
                    onTapped: BaseNavigator.push(view, developerPage)
                }
                ToolsPageRow {
                    objectName: "toolsAbout"
                    title: Texts.about
                    glyph: "prefsInfo"
                    onTapped: BaseNavigator.push(view, aboutPage)
                }
            }
        }
    }
}
