import QtQuick
import Tarnwick.Ui

// A row of the hub with its glyph: one that opens a page (its title and the chevron), or a
// setting's row that sets its own action.
ListRow {
    id: row

    property string glyph

    action: ListAction.Open
    Accessible.name: row.title
    leading: Component { GlyphIcon { name: row.glyph } } // qmllint disable compiler
}
