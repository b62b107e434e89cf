import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Home
import Tarnwick.Views.Shared

// The line in use: a caption and one row with the line's label, "Auto (fastest)" when an
// automatic group chose it, its delay and a chevron; a tap shows the lines page.
Column {
    id: root

    spacing: 8

    HomeLineModel {
        id: line
    }
    LineDelayWatch {
        id: delay
        name: line.groupName
        testUrl: line.testUrl
    }

    // As wide as the section, so that it starts at the start edge under mirroring too.
    HomeCaption {
        objectName: "homeLineCaption"
        width: root.width
        text: Texts.homeLine
    }
    Item {
        width: root.width
        height: tile.height
        ItemPositionProvider.position: ItemPosition.StartAndEnd
        ListRow {
            id: tile
            objectName: "currentLineTile"
            width: parent.width
            title: line.hasNode ? line.title : Texts.homeNoLine
            subtitle: line.automatic ? Texts.autoFastest : ""
            onTapped: line.openLines()
            trailing: Row {
                spacing: 8
                AppText {
                    objectName: "currentLineDelay"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: line.hasNode && delay.known && delay.delay > 0 // qmllint disable compiler
                    role: AppTextStyle.Footnote
                    text: delay.delay + " ms" // qmllint disable compiler
                    color: Theme.colors.delayColor(delay.delay) // qmllint disable compiler
                }
                DisclosureIndicator {
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }
    }
}
