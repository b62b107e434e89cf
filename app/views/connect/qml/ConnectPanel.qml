import QtQuick
import Tarnwick.Ui
import Tarnwick.Shell
import Tarnwick.Views.Connect

// The heart of the home page: the connect button and its status line in a centred column.
Item {
    id: root

    readonly property alias model: panel

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight + 16

    ConnectPanelModel {
        id: panel
        dialogs: ShellRoot.tipDialog
    }

    Column {
        id: column
        y: 8
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 12

        ConnectButton {
            objectName: "connectButton"
            anchors.horizontalCenter: parent.horizontalCenter
            connectState: panel.state
            handlerEnabled: panel.enabled
            onActivated: panel.toggle()
        }
        ConnectStatusText {
            objectName: "connectStatus"
            anchors.horizontalCenter: parent.horizontalCenter
            connectState: panel.state
            step: panel.step
            runTimeText: panel.runTimeText
        }
    }
}
