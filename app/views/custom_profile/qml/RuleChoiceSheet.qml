import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.CustomProfile

// One of the rule editor's pickers (type, rule set or target) over the selection sheet: the
// editor fills its entries and current value; a pick closes the sheet with the entry's value.
SelectionSheet {
    id: sheet
    objectName: "ruleChoiceSheet"

    property RuleEditorViewModel editor: null

    title: editor ? editor.choiceTitle : ""
    entries: editor ? editor.choices : null
    emptyText: editor ? editor.choiceEmptyText : ""
    valueOf: () => sheet.editor ? sheet.editor.choiceValue : null
    onSelected: entry => BaseNavigator.pop(sheet, String(entry))
}
