import QtQuick
import QtQuick.Dialogs
import Tarnwick.Ui
import Tarnwick.Views.Monitoring

// The log: the client's and the core's entries, newest at the end and followed until the user
// scrolls up; level chips and search filter it; the action exports the whole log to a file.
Item {
    id: root

    anchors.fill: parent

    LogsViewModel {
        id: vm
        routeHold: hold
        onSaveRequested: name => {
            saveDialog.selectedFile = name
            saveDialog.open()
        }
    }

    // List updates wait while the page's route, or a sheet over it, moves.
    RouteMotionHold {
        id: hold
    }
    Component.onCompleted: hold.target = root

    FileDialog {
        id: saveDialog
        fileMode: FileDialog.SaveFile
        acceptLabel: Texts.save
        rejectLabel: Texts.cancel
        currentFolder: vm.downloadFolder
        onAccepted: vm.saveDialogDone(selectedFile)
        onRejected: vm.saveDialogDone("")
    }

    IconButtonData {
        id: exportAction
        glyph: "profilesExport"
        tooltip: Texts.exportLogs
        isLoading: vm.running
        onPressed: vm.exportLogs()
    }

    CommonScaffold {
        id: scaffold
        anchors.fill: parent
        title: Texts.logs
        actions: [exportAction]
        searchState: AppBarSearchState {
            onSearch: query => vm.search(query)
        }
        onKeywordsUpdate: keywords => vm.setKeywords(keywords)

        NullStatus {
            anchors.fill: parent
            visible: vm.count === 0
            illustration: vm.searching ? NullStatusIllustration.Search : NullStatusIllustration.Logs
            title: vm.searching ? Texts.noSearchResults : Texts.nullTip(Texts.logs)
        }
        LogCardList {
            id: cards
            objectName: "logCards"
            anchors.fill: parent
            visible: vm.count > 0
            viewModel: vm
            topMargin: LayoutContext.contentTopPadding
            bottomMargin: LayoutContext.bottomInset + 16
            onKeyword: keyword => scaffold.scaffoldState.addKeyword(keyword)
        }
        // Its thumb names the time of the entry under it.
        FloatingScrollbar {
            id: scrollbar
            objectName: "logsScrollbar"
            anchors.top: parent.top
            anchors.topMargin: LayoutContext.contentTopPadding
            anchors.bottom: parent.bottom
            visible: vm.count > 0
            flickable: cards
            bottomInset: LayoutContext.bottomInset
            labelOf: fraction => vm.timeAt(fraction)
            // Holding the thumb moves the list as a drag does.
            Connections {
                target: scrollbar.bar
                function onPressedChanged() {
                    if (scrollbar.bar.pressed) vm.beginBrowsing(); else vm.endBrowsing(cards.atYEnd)
                }
            }
        }
    }
}
