import QtQuick
import Tarnwick.Ui
import Tarnwick.ViewKit
import Tarnwick.Views.Resources

// One filter: the round checkbox before its label, over its expression in the monospace face; a
// tap edits it, or toggles it while something is selected.
ListPageRow {
    id: root

    required property string label
    required property string regex
    required property bool selected
    required property FiltersViewModel vm

    objectName: "filter_" + key
    page: vm ? vm.list : null

    ListRow {
        width: root.width
        title: root.label
        titleLines: 1
        subtitle: root.regex
        selected: root.selected
        sorting: root.sorting
        Accessible.name: root.label
        Accessible.description: root.regex
        subtitleContent: Component {
            AppText {
                objectName: "filterRegex_" + root.key // qmllint disable compiler
                readonly property font base: Theme.theme.font(AppTextStyle.Footnote, false,
                                                              MediaScope.textScale)
                role: AppTextStyle.Footnote
                textFormat: Text.PlainText
                wrapMode: Text.NoWrap
                maximumLineCount: 1
                elide: Text.ElideRight
                font: base.pixelSize > 0 ? Qt.font({family: "JetBrainsMono", pixelSize: base.pixelSize})
                    : Qt.font({family: "JetBrainsMono", pointSize: base.pointSize})
                color: Theme.colors.tertiary
                text: root.regex // qmllint disable compiler
                Accessible.ignored: true
            }
        }
        leading: Component {
            CommonCheckBox {
                objectName: "filterCheck_" + root.key // qmllint disable compiler
                checked: root.selected // qmllint disable compiler
                onToggled: root.vm.list.toggle(root.key) // qmllint disable compiler
            }
        }
        onTapped: root.vm.tap(root.key)
    }
}
