import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Backup

// Whether the WebDAV server answers: a spinner while unknown, a green dot when it answered, a
// red one when it did not; the looks cross-fade.
Item {
    id: indicator

    property int connection: DavConnection.Checking
    readonly property int fade: MediaScope.disableAnimations ? 0 : 300

    implicitWidth: 12
    implicitHeight: 12
    Accessible.role: Accessible.Indicator

    CommonCircleLoading {
        objectName: "davSpinner"
        anchors.centerIn: parent
        size: 12
        opacity: indicator.connection === DavConnection.Checking ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: indicator.fade } }
    }
    Rectangle {
        objectName: "davDot"
        anchors.centerIn: parent
        width: 12
        height: 12
        radius: 6
        color: indicator.connection === DavConnection.Reachable ? Theme.colors.success
                                                                : Theme.colors.error
        opacity: indicator.connection === DavConnection.Checking ? 0 : 1
        Behavior on opacity { NumberAnimation { duration: indicator.fade } }
    }
}
