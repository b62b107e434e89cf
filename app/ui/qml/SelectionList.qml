pragma ComponentBehavior: Bound
import QtQuick
import Tarnwick.Ui

// The rows of the picker page (SelectionSheet) over its SelectionModel: section headers or gaps,
// then the entries with their check marks; in pick-several mode a picked entry fades and shrinks
// to nothing before the model takes it, and a section's header leaves with its last entry.
ListView {
    id: list

    required property SelectionModel selection
    // Replaces an entry's title; the item gets `entry` and `defaultTitle` (the default label).
    property Component titleBuilder: null
    signal picked(int key, string value)

    model: list.selection
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    reuseItems: false
    delegate: Item {
        id: cell
        required property int index
        required property string kind
        required property int key
        required property string title
        required property string subtitle
        required property bool hasSubtitle
        required property string value
        required property int position
        required property bool selected
        required property bool leaving
        // 1 shown, 0 gone; a leaving row fades and shrinks to nothing.
        property real presence: 1

        x: 16
        width: list.width - 32
        height: content.height * presence
        opacity: presence
        clip: presence < 1

        onLeavingChanged: if (leaving && kind === "entry") leave.start()
        NumberAnimation {
            id: leave
            target: cell
            property: "presence"
            to: 0
            duration: cell.MotionScope.medium
            onFinished: list.selection.finishLeave(cell.key)
        }
        Behavior on presence {
            enabled: cell.kind !== "entry"
            NumberAnimation { duration: cell.MotionScope.medium }
        }
        states: State {
            when: cell.leaving && cell.kind !== "entry"
            PropertyChanges { cell.presence: 0 }
        }

        // One of the three is made (a repeater of one), so the row reads its roles by id.
        Column {
            id: content
            width: cell.width
            Repeater {
                model: cell.kind === "header" ? 1 : 0
                delegate: ListHeader {
                    width: cell.width
                    title: cell.title
                }
            }
            Repeater {
                model: cell.kind === "gap" ? 1 : 0
                delegate: ListSectionGap {
                    width: cell.width
                }
            }
            Repeater {
                model: cell.kind === "entry" ? 1 : 0
                delegate: Item {
                    id: entry
                    objectName: "selectionEntry"
                    readonly property alias row: card
                    readonly property bool checked: cell.selected
                    readonly property string label: cell.title
                    width: cell.width
                    height: Math.max(56, texts.implicitHeight + 20)
                    ItemPositionProvider.position: cell.position

                    ListRow {
                        id: card
                        anchors.fill: parent
                        title: ""
                        selected: cell.selected
                        Accessible.name: cell.title
                        onTapped: if (!cell.leaving) list.picked(cell.key, cell.value)
                    }
                    Column {
                        id: texts
                        x: entry.LayoutMirroring.enabled ? entry.width - width - card.paddingStart
                                                         : card.paddingStart
                        anchors.verticalCenter: parent.verticalCenter
                        width: entry.width - card.paddingStart - card.paddingEnd
                               - (check.visible ? check.width + 16 : 0)
                        TooltipText {
                            width: Math.min(implicitWidth, texts.width)
                            x: entry.LayoutMirroring.enabled ? texts.width - width : 0
                            visible: list.titleBuilder === null
                            role: AppTextStyle.Body
                            color: Theme.colors.onSurface
                            text: cell.title
                        }
                        Loader {
                            active: list.titleBuilder !== null
                            sourceComponent: list.titleBuilder
                            // The caller's component is not ours to type: its item is set by name.
                            onLoaded: {
                                if ("entry" in item)
                                    item.entry = Qt.binding(() => cell.value) // qmllint disable compiler
                                if ("defaultTitle" in item)
                                    item.defaultTitle = Qt.binding(() => cell.title)
                            }
                        }
                        TooltipText {
                            width: Math.min(implicitWidth, texts.width)
                            x: entry.LayoutMirroring.enabled ? texts.width - width : 0
                            visible: cell.hasSubtitle
                            role: AppTextStyle.Subheadline
                            color: Theme.colors.onSurfaceVariant
                            text: cell.subtitle
                            maximumLineCount: 2
                            wrapMode: Text.Wrap
                        }
                    }
                    GlyphIcon {
                        id: check
                        objectName: "selectionCheck"
                        visible: cell.selected
                        anchors.verticalCenter: parent.verticalCenter
                        x: entry.LayoutMirroring.enabled ? card.paddingEnd
                                                         : entry.width - card.paddingEnd - width
                        name: "check"
                        size: 20
                        color: Theme.colors.primary
                    }
                }
            }
        }
    }
}
