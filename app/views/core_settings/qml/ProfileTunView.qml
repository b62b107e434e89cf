import QtQuick
import Tarnwick.Ui
import Tarnwick.ViewKit
import Tarnwick.Views.CoreSettings

// One custom profile's TUN page: the TUN keys it sets over the global ones.
SettingsPageView {
    id: root

    property string profileId

    objectName: "profileTunView"
    title: Texts.tun
    illustration: NullStatusIllustration.Tun
    page: ProfileTunSettings {
        profileId: root.profileId
    }
}
