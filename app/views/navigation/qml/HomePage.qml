import QtQuick
import Tarnwick.Ui
import Tarnwick.Views

// The navigation shell: the top-level pages side by side in a page view, switched by a sidebar
// on wide windows and by the floating dock or the bottom bar in the compact layout. Every way
// of navigating only sets the current page; the view follows it.
Item {
    id: root
    objectName: "homePage"

    readonly property alias model: shell
    readonly property Item sidebar: loader.item ? loader.item.sidebar : null
    readonly property Item body: loader.item ? loader.item.body : null

    // A back request: a page opened inside the shown page closes, else the window closes.
    function back() {
        return shell.back(body ? body.pageView.shownNavigator() : null)
    }

    HomeShellModel {
        id: shell
    }

    // Nothing is drawn before the view has a size.
    Loader {
        id: loader
        anchors.fill: parent
        active: shell.ready
        sourceComponent: Item {
            readonly property alias sidebar: container.sidebar
            readonly property alias body: shellBody

            CommonPopScope {
                onPop: function (answer) {
                    return root.back()
                }
            }
            NavShellSidebar {
                id: container
                anchors.fill: parent
                model: shell

                NavShellBody {
                    id: shellBody
                    anchors.fill: parent
                    model: shell
                }
            }
        }
    }
}
