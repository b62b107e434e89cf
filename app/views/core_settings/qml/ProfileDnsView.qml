import QtQuick
import Tarnwick.Ui
import Tarnwick.ViewKit
import Tarnwick.Views.CoreSettings

// One custom profile's DNS page: its DNS keys, its DNS issues, and the quick edit.
SettingsPageView {
    id: root

    property string profileId

    objectName: "profileDnsView"
    // The same in every language.
    title: "DNS"
    illustration: NullStatusIllustration.Dns
    page: ProfileDnsSettings {
        profileId: root.profileId
    }
}
