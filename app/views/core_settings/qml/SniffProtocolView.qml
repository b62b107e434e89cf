import QtQuick
import Tarnwick.Ui
import Tarnwick.ViewKit
import Tarnwick.Views.CoreSettings

// One sniffed protocol of a custom profile's sniffer: its ports and its override destination.
CommonScaffold {
    id: root

    property string profileId
    property string protocol

    objectName: "sniffProtocolView"
    title: settings.title

    SniffProtocolSettings {
        id: settings
        profileId: root.profileId
        protocol: root.protocol
    }

    SettingsList {
        objectName: "sniffProtocolList"
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        topInset: FloatingBarScope.inset + 8
        bottomInset: BottomInsetScope.inset + 16
        page: settings
    }
}
