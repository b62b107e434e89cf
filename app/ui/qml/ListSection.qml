import QtQuick
import Tarnwick.Ui

// A section of grouped rows: a header (or the header-sized gap when there is no title), the rows
// as one rounded block, and an optional footnote. A section without rows shows nothing.
Column {
    id: root

    property string title
    property string footer
    // The header's action buttons.
    property alias actions: header.actions
    default property alias rows: group.data
    readonly property int rowCount: group.rowCount

    width: parent ? parent.width : implicitWidth

    ListSectionGap {
        width: root.width
        visible: ListRules.showsGap(root.rowCount, root.title.length > 0)
    }
    ListHeader {
        id: header
        width: root.width
        visible: ListRules.showsHeader(root.rowCount, root.title.length > 0)
        title: root.title
    }
    Column {
        id: group

        property int rowCount: 0

        function place() {
            group.rowCount = ListRules.place(group, 0)
        }

        width: root.width
        onChildrenChanged: place()
        onVisibleChildrenChanged: place()
        Component.onCompleted: place()
    }
    ListFooter {
        width: root.width
        visible: ListRules.showsFooter(root.rowCount, root.footer.length > 0)
        text: root.footer
    }
}
