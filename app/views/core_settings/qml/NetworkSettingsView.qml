import QtQuick
import Tarnwick.Ui
import Tarnwick.ViewKit
import Tarnwick.Views.CoreSettings

// The Network page: the system proxy and its bypass list, TUN and the outbound interface, the
// global TUN overrides and TCP keep-alive.
SettingsPageView {
    objectName: "networkSettingsView"
    title: Texts.network
    illustration: NullStatusIllustration.Tun
    page: NetworkSettings {}
}
