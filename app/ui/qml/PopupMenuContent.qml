pragma ComponentBehavior: Bound
import QtQuick
import Tarnwick.Ui

// The rows of one menu level: for a sub-menu its header row (the row it opened from) first, then
// sections with their dividers and titles, then each item's row.
Column {
    id: content

    required property PopupMenuLevelData level
    required property int levelIndex
    required property bool onTop
    required property int hiddenRow
    required property PopupMenuController controller
    property real itemsOpacity: 1
    property Item checkedRow: null

    // The widest row's natural width, whatever width the rows are given.
    readonly property real naturalWidth: Math.max(header.implicitRowWidth,
                                                  rows.naturalWidth)

    // A sub-menu's header: the row it opened from, which folds it again. Made only for one.
    Column {
        id: header
        // Set by the row while it is made.
        property real implicitRowWidth: 0
        visible: content.level.hasStep
        width: content.width
        Repeater {
            model: content.level.hasStep ? 1 : 0
            delegate: PopupMenuRowView {
                id: headerRow
                width: content.width
                item: content.level.parentItem
                index: -1
                levelIndex: content.levelIndex
                controller: content.controller
                highlighted: content.onTop && content.controller.highlighted === -1
                chevronTurns: content.onTop ? 0.25 * Math.max(0, Math.min(1, content.controller.unfold))
                                            : 0.25
                Binding {
                    target: header
                    property: "implicitRowWidth"
                    value: headerRow.implicitWidth
                }
            }
        }
    }
    Item {
        visible: header.visible
        width: content.width
        height: 17
        Rectangle {
            anchors.centerIn: parent
            width: parent.width
            height: 1
            color: Theme.colors.outlineVariant
        }
    }
    Column {
        id: rows
        width: content.width
        opacity: content.itemsOpacity
        enabled: content.onTop ? !content.controller.folding : true
        // The widest row's natural width; rows keep theirs whatever width they are given.
        readonly property real naturalWidth: { // qmllint disable compiler
            let widest = 0
            for (let i = 0; i < rowRepeater.count; ++i)
                widest = Math.max(widest, rowRepeater.itemAt(i)?.naturalWidth ?? 0)
            return widest
        }

        Repeater {
            id: rowRepeater
            model: content.level.items
            delegate: Column {
                id: entry
                required property CommonPopupMenuItem modelData
                required property int index
                readonly property CommonPopupMenuItem item: modelData
                readonly property bool startsSection: item.section !== null
                readonly property real naturalWidth: rowView.implicitWidth
                width: rows.width

                Item {
                    visible: entry.startsSection && entry.index > 0
                    width: entry.width
                    height: 17
                    Rectangle {
                        anchors.centerIn: parent
                        width: parent.width
                        height: 1
                        color: Theme.colors.outlineVariant
                    }
                }
                AppText {
                    visible: entry.startsSection && entry.item.section.title !== ""
                    width: entry.width
                    leftPadding: 12
                    rightPadding: 12
                    topPadding: 8
                    bottomPadding: 2
                    role: AppTextStyle.Footnote
                    color: Theme.colors.onSurfaceVariant
                    text: entry.startsSection ? entry.item.section.title : ""
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    Accessible.role: Accessible.Heading
                }
                PopupMenuRowView {
                    id: rowView
                    width: entry.width
                    item: entry.item
                    index: entry.index
                    levelIndex: content.levelIndex
                    controller: content.controller
                    opacity: entry.index === content.hiddenRow ? 0 : 1
                    highlighted: content.onTop && content.controller.highlighted === entry.index
                    hovered: content.onTop && content.controller.hovered === entry.index
                    Component.onCompleted: {
                        if (content.levelIndex === 0 && entry.item.checked
                                && content.checkedRow === null)
                            content.checkedRow = rowView
                    }
                }
            }
        }
    }
}
