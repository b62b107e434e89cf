import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.CustomProfile
import Tarnwick.Views.Shared

// The dialer of one proxy: "None", the grouped pool proxies and the groups that make no loop
// back to it. A tap closes the sheet answering the name (the empty one for "None").
SelectionSheet {
    id: sheet
    objectName: "dialerChoiceSheet"

    property ViewRequest request: null
    property ProxyDialersViewModel viewModel: null

    title: Texts.dialerProxy
    entries: viewModel ? viewModel.choices : null
    valueOf: () => sheet.viewModel ? sheet.viewModel.choiceValue : ""
    onSelected: function (entry) {
        if (sheet.request)
            sheet.request.answerPicked(entry)
        BaseNavigator.pop(sheet)
    }
}
