import QtQuick
import Tarnwick.Ui
import Tarnwick.ViewKit
import Tarnwick.Views.CustomProfile

// One global added rule: its type and payload, the target in its kind's colour (MATCH shown as
// MATCH-TARGET), the info button while the target is one only a profile could supply, and the
// round checkbox; a tap edits the rule, or toggles it while something is selected.
ListPageRow {
    id: root

    required property string typeName
    required property string payload
    required property string target
    required property string tone
    required property bool invalid
    required property bool selected
    required property AddedRulesViewModel rulesModel
    property real rowHeight: 0

    objectName: "addedRule_" + key
    page: rulesModel ? rulesModel.list : null
    height: rowHeight

    ListRow {
        width: root.width
        height: root.rowHeight
        title: root.typeName
        subtitle: root.payload
        error: root.invalid
        selected: root.selected
        sorting: root.sorting
        Accessible.name: root.typeName + " " + root.payload + " " + root.target
        trailing: Component {
            Row {
                spacing: 8
                FormIconButton {
                    objectName: "addedRuleInfo_" + root.key // qmllint disable compiler
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.invalid // qmllint disable compiler
                    glyph: "formInfo"
                    iconSize: 16
                    color: Theme.colors.error
                    tooltip: Texts.tip
                    onPressed: root.rulesModel.showInfo(root.key) // qmllint disable compiler
                }
                AppText {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, root.width * 0.35) // qmllint disable compiler
                    role: AppTextStyle.Subheadline
                    elide: Text.ElideRight
                    text: root.target // qmllint disable compiler
                    color: root.tone === "success" ? Theme.colors.success // qmllint disable compiler
                         : root.tone === "warning" ? Theme.colors.warning
                         : root.tone === "error" ? Theme.colors.error : Theme.colors.tertiary
                }
                CommonCheckBox {
                    objectName: "addedRuleCheck_" + root.key // qmllint disable compiler
                    anchors.verticalCenter: parent.verticalCenter
                    checked: root.selected // qmllint disable compiler
                    onToggled: root.rulesModel.list.toggle(root.key) // qmllint disable compiler
                }
            }
        }
        onTapped: root.rulesModel.tap(root.key)
    }
}
