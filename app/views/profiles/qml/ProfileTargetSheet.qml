import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Profiles

// The MATCH-TARGET choice over the selection sheet: Follow profile, the basic strategies, the
// configuration's groups and proxies; the check follows the profile's target live.
SelectionSheet {
    id: sheet
    objectName: "profileTargetSheet"

    // The standard extension's view model: its target choices and its current target.
    property ProfileStandardViewModel viewModel: null

    title: Texts.matchTarget
    entries: viewModel ? viewModel.targets : null
    valueOf: () => sheet.viewModel ? sheet.viewModel.matchTarget : null
    onSelected: function (entry) {
        if (sheet.viewModel) sheet.viewModel.setMatchTarget(String(entry))
    }
}
