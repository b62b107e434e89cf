import QtQuick
import Tarnwick.Ui
import Tarnwick.ViewKit
import Tarnwick.Views.CoreSettings

// One custom profile's NTP page: its NTP keys, its NTP issues, and the quick edit.
SettingsPageView {
    id: root

    property string profileId

    objectName: "profileNtpView"
    // The same in every language.
    title: "NTP"
    illustration: NullStatusIllustration.Ntp
    page: ProfileNtpSettings {
        profileId: root.profileId
    }
}
