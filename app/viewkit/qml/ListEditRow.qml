import QtQuick
import Tarnwick.Ui
import Tarnwick.ViewKit

// One row of the list and map editors: its check, its title and, under it, its subtitle (the
// item check's message, drawn as an error, or a map entry's value). A tap edits or, while
// something is selected, toggles; the check always toggles; a held row is dragged.
SortableRow {
    id: row

    required property EditorRoute editor
    required property string key
    required property string title
    required property string subtitle
    required property bool error
    required property bool selected
    readonly property string namePrefix: editor !== null && editor.rowShape === EditorRoute.KeyValue
                                         ? "map" : "list"

    ListRow {
        id: card
        objectName: row.namePrefix + "EditRow_" + row.key
        width: row.width
        title: row.title
        subtitle: row.subtitle
        error: row.error
        selected: row.selected
        // The held-row grab above takes the press: the card shows it from there.
        pressed: row.pressing && card.tappable
        leading: Component {
            // Made by the row's own Loader, which 6.4 cannot hand a bound component: the row is
            // an id here that the compiler does not resolve.
            CommonCheckBox {
                objectName: row.namePrefix + "EditCheck_" + row.key // qmllint disable compiler
                checked: row.selected // qmllint disable compiler
                onToggled: row.editor.toggle(row.index) // qmllint disable compiler
                MouseArea {
                    // A pointer tap reaches the check only as the grab's passed-on click.
                    anchors.fill: parent
                    onClicked: row.editor.toggle(row.index) // qmllint disable compiler
                }
            }
        }
        onTapped: row.editor.tap(row.index)
    }
}
