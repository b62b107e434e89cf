import QtQuick
import Tarnwick.Ui

// The MATCH-TARGET choice over the selection sheet: Follow profile, the basic strategies, the
// configuration's groups and proxies; the check follows the profile's target live.
SelectionSheet {
    id: sheet
    objectName: "profileTargetSheet"

    // The standard extension's view model: its target sections and its current target.
    property var viewModel: null

    title: Texts.matchTarget
    sections: (viewModel ? viewModel.targetSections : []).map(s => ({
        title: s.title,
        items: s.entries.map(e => e.value),
        subtitleOf: v => {
            const e = s.entries.find(x => x.value === v)
            return e && e.subtitle !== "" ? e.subtitle : null
        }
    }))
    labelOf: v => v === "" ? Texts.followProfile : String(v)
    valueOf: () => sheet.viewModel ? sheet.viewModel.matchTarget : null
    onSelected: function (entry) {
        if (sheet.viewModel) sheet.viewModel.setMatchTarget(String(entry))
    }
}
