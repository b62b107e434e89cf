import QtQuick
import Tarnwick.Ui

// A section whose rows animate in and out by key: a header (or the header-sized gap) and a
// footnote while it has rows, and the rows as one rounded group that follows the rows that stay.
Column {
    id: root

    property string title
    property string footer
    // A keyed row model; each row's roles reach the row component as `modelData`.
    property alias source: entries.source
    property alias keyField: entries.keyField
    property alias row: entries.row
    readonly property int rowCount: entries.entryModel.liveCount

    width: parent ? parent.width : implicitWidth

    ListSectionGap {
        width: root.width
        visible: ListRules.showsGap(root.rowCount, root.title.length > 0)
    }
    ListHeader {
        width: root.width
        visible: ListRules.showsHeader(root.rowCount, root.title.length > 0)
        title: root.title
    }
    AnimatedEntries {
        id: entries
        width: root.width
        grouped: true
    }
    ListFooter {
        width: root.width
        visible: ListRules.showsFooter(root.rowCount, root.footer.length > 0)
        text: root.footer
    }
}
