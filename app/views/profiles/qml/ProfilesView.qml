import QtQuick
import Tarnwick.Ui

// The profiles page of the shell: the library and the pages and sheets it opens, in its own
// navigator so they stay within the page's area (menus and dialogs use the window's layer).
Item {
    id: root
    anchors.fill: parent

    Navigator {
        id: navigator
        objectName: "profilesNavigator"
        anchors.fill: parent
        initialPage: Component {
            ProfilesPage {}
        }
    }
}
