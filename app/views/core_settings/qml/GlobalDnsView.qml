import QtQuick
import Tarnwick.Ui
import Tarnwick.ViewKit
import Tarnwick.Views.CoreSettings

// The global DNS page: the entries that replace the DNS of URL and file profiles.
SettingsPageView {
    objectName: "globalDnsView"
    // The same in every language.
    title: "DNS"
    illustration: NullStatusIllustration.Dns
    page: GlobalDnsSettings {}
}
