import QtQuick
import QtQuick.Dialogs
import Tarnwick.Ui
import Tarnwick.Views.Backup
import Tarnwick.Views.Shared

// Backup and restore: through the WebDAV account (bind it, see whether its server answers, the
// file name, back up, restore), through a local file, and the restore strategy.
CommonScaffold {
    id: view
    objectName: "backupView"

    readonly property alias model: vm

    title: Texts.backupAndRestore
    isLoading: vm.loading

    BackupViewModel {
        id: vm
    }

    // Where no file-chooser portal answers, the page's own dialog chooses the file.
    FileDialog {
        id: fileDialog
        objectName: "backupFileDialog"
        fileMode: vm.fileDialog.saves ? FileDialog.SaveFile : FileDialog.OpenFile
        // Named here: the dialog made for opening keeps its "Open" when it turns to saving.
        acceptLabel: vm.fileDialog.saves ? Texts.save : Texts.restore
        rejectLabel: Texts.cancel
        title: vm.fileDialog.title
        currentFolder: vm.fileDialog.folder
        onAccepted: vm.fileDialog.done(selectedFile)
        onRejected: vm.fileDialog.done("")
    }
    Connections {
        target: vm.fileDialog
        function onRequested() {
            // Saving proposes the backup's name; opening starts with nothing chosen.
            if (vm.fileDialog.saves) fileDialog.selectedFile = vm.fileDialog.proposed
            fileDialog.open()
        }
    }

    property list<CommonPopupMenuItem> strategyItems: [
        CommonPopupMenuItem {
            label: vm.strategyLabels[0] ?? ""
            checked: vm.restoreStrategy === 0
            onPressed: vm.setRestoreStrategy(0)
        },
        CommonPopupMenuItem {
            label: vm.strategyLabels[1] ?? ""
            checked: vm.restoreStrategy === 1
            onPressed: vm.setRestoreStrategy(1)
        }
    ]

    function openForm(editing: bool) {
        vm.openAccountForm(editing)
    }

    PageBody {
        // Without an account: only the bind row.
        ListSection {
            objectName: "backupRemote"
            width: parent.width
            visible: !vm.hasAccount
            title: Texts.remote
            ListRow {
                objectName: "davBindRow"
                title: Texts.noInfo
                subtitle: Texts.pleaseBindWebDAV
                leading: Component { GlyphIcon { name: "prefsAccount" } }
                trailing: Component {
                    TonalButton {
                        objectName: "davBind"
                        text: Texts.bind
                        onClicked: view.openForm(false) // qmllint disable compiler
                    }
                }
            }
        }
        // With an account: its rows, as one group of their own.
        ListSection {
            objectName: "backupAccount"
            width: parent.width
            visible: vm.hasAccount
            title: Texts.remote
            ListRow {
                id: accountRow
                objectName: "davAccountRowItem"
                title: vm.user
                Accessible.name: vm.user
                leading: Component { GlyphIcon { name: "prefsAccount" } }
                trailing: Component {
                    Row {
                        spacing: 8
                        AppText {
                            anchors.verticalCenter: parent.verticalCenter
                            role: AppTextStyle.Footnote
                            color: Theme.colors.onSurfaceVariant
                            text: Texts.connectivity
                        }
                        DavConnectionIndicator {
                            objectName: "davIndicator"
                            anchors.verticalCenter: parent.verticalCenter
                            connection: vm.connection // qmllint disable compiler
                        }
                        Item { width: 4; height: 1 }
                        TonalButton {
                            objectName: "davEdit"
                            anchors.verticalCenter: parent.verticalCenter
                            text: Texts.edit
                            onClicked: view.openForm(true) // qmllint disable compiler
                        }
                    }
                }
            }
            ListRow {
                objectName: "davFileRow"
                title: Texts.file
                subtitle: vm.fileName
                action: ListAction.Input
                onTapped: vm.askFileName()
            }
            ListRow {
                objectName: "davBackup"
                title: Texts.backup
                onTapped: vm.backupRemote()
            }
            ListRow {
                objectName: "davRestore"
                title: Texts.restore
                onTapped: vm.askRestoreRemote()
            }
        }

        ListSection {
            objectName: "backupLocal"
            width: parent.width
            title: Texts.local
            ListRow {
                objectName: "localBackup"
                title: Texts.backup
                onTapped: vm.backupLocal()
            }
            ListRow {
                objectName: "localRestore"
                title: Texts.restore
                onTapped: vm.askRestoreLocal()
            }
        }

        ListSection {
            objectName: "backupOptions"
            width: parent.width
            title: Texts.options
            ListRow {
                objectName: "restoreStrategyRow"
                action: ListAction.Options
                title: Texts.restoreStrategy
                trailing: Component {
                    ScaffoldTitleMenu {
                        objectName: "restoreStrategyMenu"
                        title: vm.strategyLabels[vm.restoreStrategy] ?? "" // qmllint disable compiler
                        small: true
                        role: AppTextStyle.Subheadline
                        maxWidth: 200
                        placement: PopupPlacement.OverAnchorEnd
                        menuItems: view.strategyItems // qmllint disable compiler
                    }
                }
            }
        }
    }
}
