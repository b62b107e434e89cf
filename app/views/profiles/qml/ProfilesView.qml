import QtQuick
import Tarnwick.Ui

// The profiles page of the shell. As a top-level page it keeps the pages and sheets it opens in
// its own navigator, so they stay within the page's area (menus and dialogs use the window's
// layer). Opened over another page (pushed on a compact window, or as a side sheet) it is that
// route's page itself, so it has the back or close button of one and what it opens goes on the
// same navigator.
Item {
    id: root
    anchors.fill: parent

    readonly property bool opened: SheetProvider.type !== SheetType.None

    Loader {
        anchors.fill: parent
        sourceComponent: root.opened ? single : nested
    }
    Component {
        id: single
        ProfilesPage {}
    }
    Component {
        id: nested
        Navigator {
            objectName: "profilesNavigator"
            initialPage: Component {
                ProfilesPage {}
            }
        }
    }
}
