import QtQuick
import Tarnwick.Ui

// One inquiry in the list: a chat glyph with a dot while support's answer waits, the subject on
// one line, the status word and date under it.
ListRow {
    id: row

    required property int index
    required property string id
    required property string subject
    required subtitle
    required property bool badge

    signal opened(string id)

    objectName: "ticket_" + id
    ItemPositionProvider.position: ListRules.positionAt(index, ListView.view ? ListView.view.count : 1) // qmllint disable compiler
    action: ListAction.Next
    title: subject
    Accessible.name: row.badge ? subject + ", " + Texts.supportReplied : subject
    leading: Component {
        Item {
            implicitWidth: 24
            implicitHeight: 24
            GlyphIcon {
                anchors.centerIn: parent
                name: "homeBubbleDots"
            }
            Rectangle {
                objectName: "ticketBadge"
                visible: row.badge // qmllint disable compiler
                width: 8
                height: 8
                radius: 4
                color: Theme.colors.error
                anchors.top: parent.top
                anchors.right: parent.right
            }
        }
    }
    onTapped: row.opened(row.id)
}
