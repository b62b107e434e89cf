import QtQuick
import Tarnwick.Ui

// A row of the hub that opens a page: its glyph, its title and the chevron.
ListRow {
    id: row

    property string glyph

    action: ListAction.Open
    Accessible.name: row.title
    leading: Component { GlyphIcon { name: row.glyph } } // qmllint disable compiler
}
