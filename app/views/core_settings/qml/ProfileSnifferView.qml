import QtQuick
import Tarnwick.Ui
import Tarnwick.ViewKit
import Tarnwick.Views.CoreSettings

// One custom profile's sniffer page: its switches and lists, and the quick edit.
SettingsPageView {
    id: root

    property string profileId

    objectName: "profileSnifferView"
    title: Texts.sniffer
    illustration: NullStatusIllustration.Sniffer
    page: ProfileSnifferSettings {
        profileId: root.profileId
    }
}
