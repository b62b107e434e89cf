import QtQuick
import QtQuick.Dialogs
import Tarnwick.Ui
import Tarnwick.Views.Account
import Tarnwick.Views.Connect
import Tarnwick.Views.Preferences
import Tarnwick.Views.Shared
import Tarnwick.Views.Support
import Tarnwick.ViewKit

// The "Me" page: the signed-in account, its data and plan, its devices, then support,
// invitations and notices, the language, about, the advanced settings in developer
// mode, and log-out.
Item {
    id: page

    DialogQuestion {
        id: unbindQuestion
        title: Texts.gatewayUnbind
        confirmText: Texts.gatewayUnbind
        destructive: true
        onConfirmed: id => vm.unbind(id)
    }
    DialogQuestion {
        id: advancedQuestion
        title: Texts.mineAdvancedWarnTitle
        message: Texts.mineAdvancedWarn
        confirmText: Texts.mineAdvancedEnter
        onConfirmed: vm.openAdvanced()
    }
    DialogQuestion {
        id: logoutQuestion
        title: Texts.gatewayLogout
        message: Texts.gatewayLogoutConfirm
        confirmText: Texts.gatewayLogout
        destructive: true
        onConfirmed: vm.logout()
    }

    AccountPageModel {
        id: vm
    }

    FileDialog {
        id: saveDialog
        fileMode: FileDialog.SaveFile
        acceptLabel: Texts.save
        rejectLabel: Texts.cancel
        title: vm.saveDialog.title
        currentFolder: vm.saveDialog.folder
        onAccepted: vm.saveDialog.done(selectedFile)
        onRejected: vm.saveDialog.done("")
    }
    Connections {
        target: vm.saveDialog
        function onRequested() {
            saveDialog.selectedFile = vm.saveDialog.proposed
            saveDialog.open()
        }
    }

    CommonScaffold {
        anchors.fill: parent
        title: Texts.navMine
        isLoading: vm.busy
        actions: [
            IconButtonData {
                glyph: "profilesUpdate"
                tooltip: Texts.update
                enabled: vm.signedIn && !vm.busy
                onPressed: vm.refresh()
            }
        ]

        Flickable {
            id: scroll
            anchors.fill: parent
            contentWidth: width
            contentHeight: column.y + column.height + LayoutContext.bottomInset + 20
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Column {
                id: column
                x: 16
                y: LayoutContext.sectionsTopPadding
                width: scroll.width - 32
                spacing: 20

                AccountSections {
                    width: column.width
                    visible: vm.signedIn
                    model: vm
                    onUnbindAsked: id => unbindQuestion.askFor(id, vm.unbindQuestion(id))
                }
                ListSection {
                    width: column.width
                    visible: vm.signedIn
                    title: Texts.mineServices
                    ListRow {
                        objectName: "mineSupport"
                        visible: !vm.isTv
                        action: ListAction.Next
                        title: Texts.supportTitle
                        leading: Component { SupportEntryGlyph {} }
                        onTapped: vm.openSupport()
                    }
                    ListRow {
                        objectName: "mineInvite"
                        action: ListAction.Next
                        title: Texts.mineInvite
                        leading: Component { GlyphIcon { name: "homePersonCircle" } }
                        onTapped: vm.openInvite()
                    }
                    ListRow {
                        objectName: "mineNotices"
                        action: ListAction.Next
                        title: Texts.mineNotices
                        leading: Component { GlyphIcon { name: "homeInfo" } }
                        onTapped: vm.openNotices()
                    }
                }
                ListSection {
                    width: column.width
                    title: Texts.settings
                    footer: Texts.mineTakeoverDesc
                    EnhancedModeToggle {}
                    LocaleItem {}
                }
                ListSection {
                    width: column.width
                    title: Texts.mineHelp
                    ListRow {
                        objectName: "mineTroubleshoot"
                        action: ListAction.Next
                        title: Texts.mineTroubleshoot
                        subtitle: Texts.mineTroubleshootDesc
                        leading: Component { GlyphIcon { name: "terminal" } }
                        onTapped: vm.openTroubleshoot()
                    }
                    ListRow {
                        objectName: "mineDiagnostic"
                        visible: !vm.isTv
                        enabled: !vm.busy
                        title: Texts.mineDiagnostic
                        subtitle: Texts.mineDiagnosticDesc
                        leading: Component { GlyphIcon { name: "profilesExport" } }
                        onTapped: vm.exportDiagnostic()
                    }
                    ListRow {
                        objectName: "mineAbout"
                        action: ListAction.Next
                        title: Texts.about
                        leading: Component { GlyphIcon { name: "prefsInfo" } }
                        onTapped: vm.openAbout()
                    }
                }
                ListSection {
                    width: column.width
                    visible: vm.developerMode
                    ListRow {
                        objectName: "mineAdvanced"
                        action: ListAction.Next
                        title: Texts.navAdvanced
                        subtitle: Texts.mineAdvancedDesc
                        leading: Component { GlyphIcon { name: "prefsGear" } }
                        onTapped: advancedQuestion.ask()
                    }
                }
                ListSection {
                    width: column.width
                    visible: vm.signedIn
                    ListRow {
                        objectName: "mineLogout"
                        enabled: !vm.busy
                        error: true
                        title: Texts.gatewayLogout
                        leading: Component { GlyphIcon { name: "shield"; color: Theme.colors.error } }
                        onTapped: logoutQuestion.ask()
                    }
                }
            }
        }
    }

}
