import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.CustomProfile
import Tarnwick.Views.Shared

// One of the rule editor's pickers (type, rule set or target) over the selection sheet: the
// editor fills its entries and current value; a pick answers the entry's value and closes.
SelectionSheet {
    id: sheet
    objectName: "ruleChoiceSheet"

    property RuleEditorViewModel editor: null
    property ViewRequest request: null

    title: editor ? editor.choiceTitle : ""
    entries: editor ? editor.choices : null
    emptyText: editor ? editor.choiceEmptyText : ""
    valueOf: () => sheet.editor ? sheet.editor.choiceValue : null
    onSelected: function (entry) {
        if (sheet.request)
            sheet.request.answerPicked(entry)
        BaseNavigator.pop(sheet)
    }
}
