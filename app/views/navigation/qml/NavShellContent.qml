import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Navigation

// What the shell shows once the view has a size: the back handling around the sidebar
// container and the page area.
Item {
    id: content

    required property HomeShellModel model
    // Answers a back request (true: handled without a pop).
    required property var backHandler
    readonly property alias sidebar: container.sidebar
    readonly property alias body: shellBody

    CommonPopScope {
        onPop: function (answer) {
            return content.backHandler()
        }
    }
    NavShellSidebar {
        id: container
        anchors.fill: parent
        model: content.model

        NavShellBody {
            id: shellBody
            anchors.fill: parent
            model: content.model
        }
    }
}
