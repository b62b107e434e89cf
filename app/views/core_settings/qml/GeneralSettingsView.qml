import QtQuick
import Tarnwick.Ui
import Tarnwick.ViewKit
import Tarnwick.Views.CoreSettings

// The General page: start-up, requests, the inbound listeners, connection, the core's general
// overrides and logging.
SettingsPageView {
    objectName: "generalSettingsView"
    title: Texts.general
    illustration: NullStatusIllustration.Data
    page: GeneralSettings {}
}
