import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Navigation
import Tarnwick.Views.Shared

// The navigation shell: the top-level pages side by side in a page view, switched by a sidebar
// on wide windows and by the floating dock or the bottom bar in the compact layout. Every way
// of navigating only sets the current page; the view follows it.
Item {
    id: root
    objectName: "homePage"

    readonly property alias model: shell
    readonly property Item sidebar: content ? content.sidebar : null // qmllint disable compiler
    readonly property NavShellBody body: content ? content.body : null // qmllint disable compiler
    readonly property NavShellContent content: loader.item as NavShellContent

    // A back request: a page opened inside the shown page closes, else the window closes.
    function back(): bool {
        return shell.back()
    }

    HomeShellModel {
        id: shell
        pages: NavShellPages {
            id: pageTable
        }
    }
    // Requests made while no top-level page takes them (before the shell is laid out) go on the
    // root navigator from here; each top-level page's own host takes them while it is shown.
    ViewRequestHost {
        table: pageTable
    }

    // Nothing is drawn before the view has a size.
    Loader {
        id: loader
        anchors.fill: parent
        active: shell.ready
        sourceComponent: NavShellContent {
            model: shell // qmllint disable compiler
            backHandler: root.back // qmllint disable compiler
        }
    }
}
