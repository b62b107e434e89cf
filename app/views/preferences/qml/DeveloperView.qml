import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Preferences
import Tarnwick.ViewKit
import Tarnwick.Views.Shared

// Tools for trying the client out and for support: the developer-mode switch, the toast and log
// tests, clearing all data (asked first) and pruning files nothing refers to, as settings rows.
BaseScaffold {
    id: view
    objectName: "developerView"

    readonly property alias model: vm

    title: Texts.developerMode

    DeveloperViewModel {
        id: vm
    }

    // The switch, then the tools; the view model writes the switch and asks before clearing.
    SettingsList {
        objectName: "developerList"
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        topMargin: FloatingBarScope.inset + 8
        bottomMargin: BottomInsetScope.inset + 16
        page: vm
    }
}
