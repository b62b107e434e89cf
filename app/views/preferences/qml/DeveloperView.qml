import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Preferences
import Tarnwick.Views.Shared

// Tools for trying the client out and for support: the developer-mode switch, the toast and log
// tests, clearing all data (asked first) and pruning files nothing refers to.
BaseScaffold {
    id: view
    objectName: "developerView"

    readonly property alias model: vm

    title: Texts.developerMode

    DeveloperViewModel {
        id: vm
    }

    Component {
        id: clearQuestion
        ConfirmDialog {
            title: Texts.tip
            message: Texts.confirmClearAllData
            confirmText: Texts.clearData
            destructive: true
        }
    }

    function askClear() {
        const route = Popups.showFloatingDialog(view, clearQuestion, {})
        if (route) route.finished.connect(result => result === true && vm.clearData())
    }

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

            ListSection {
                width: parent.width
                ListRow {
                    objectName: "developerSwitch"
                    action: ListAction.Toggle
                    title: Texts.developerMode
                    Accessible.name: Texts.developerMode
                    checked: vm.developerMode
                    onToggled: (value) => vm.setDeveloperMode(value)
                }
            }
            ListSection {
                width: parent.width
                title: Texts.options
                ListRow {
                    objectName: "developerMessageTest"
                    title: Texts.messageTest
                    Accessible.name: Texts.messageTest
                    onTapped: vm.messageTest()
                }
                ListRow {
                    objectName: "developerLogsTest"
                    title: Texts.logsTest
                    Accessible.name: Texts.logsTest
                    onTapped: vm.logsTest()
                }
                ListRow {
                    objectName: "developerClearData"
                    title: Texts.clearData
                    Accessible.name: Texts.clearData
                    onTapped: view.askClear()
                }
                ListRow {
                    objectName: "developerPruneCache"
                    title: Texts.pruneCache
                    Accessible.name: Texts.pruneCache
                    onTapped: vm.pruneCache()
                }
            }
        }
    }
}
