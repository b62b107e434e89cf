import QtQuick
import Tarnwick.Ui

// The one picker page: values in titled sections, a search for long lists, a check mark on the
// current value (scrolled into view once when the page opens), and a pick-several mode in which
// picked entries leave the list one by one and the page closes after the last.
CommonScaffold {
    id: root

    // [{ title (optional), items: [...], subtitleOf: item => text or null (optional) }]
    property var sections: []
    // Or a model of entries with the roles section (title), value, label and subtitle (empty:
    // none); consecutive entries of one title form a section. Given, it replaces `sections`.
    property alias entries: entriesFeed.model
    property var labelOf: item => String(item)
    // Replaces an entry's title; the item gets `entry` and `defaultTitle` (the default label).
    property Component titleBuilder: null
    // The current value, read in a binding so the check mark follows it; null for none.
    property var valueOf: null
    property string emptyText
    // While given, the list is replaced by this block (the caller is still loading).
    property Component loadingStatus: null
    property bool removeOnSelect: false

    readonly property alias model: selection
    readonly property alias list: list
    property bool revealScheduled: false

    signal selected(var entry)

    function handleSelected(key, value) { // qmllint disable compiler
        root.selected(value)
        if (selection.picked(key) === "close")
            BaseNavigator.pop(root)
    }

    function revealSelected(row) { // qmllint disable compiler
        if (row < 0 || row >= list.count)
            return
        list.forceLayout()
        const item = list.itemAtIndex(row)
        if (item) { // qmllint disable compiler
            const top = item.y - list.contentY + list.originY
            if (item.height <= 0)
                return
            if (top >= 0 && top + item.height <= list.height)
                return
        }
        list.positionViewAtIndex(row, ListView.Center)
    }

    function scheduleReveal() {
        if (root.revealScheduled || selection.locatedRow < 0 || root.loadingStatus !== null)
            return
        root.revealScheduled = true
        // 6.4's qmllint takes Qt.callLater for a property of unknown type.
        Qt.callLater(() => root.revealSelected(selection.locatedRow)) // qmllint disable type compiler
    }

    implicitWidth: 440
    implicitHeight: 720

    SelectionModel {
        id: selection
        removeOnSelect: root.removeOnSelect
        value: root.valueOf ? root.valueOf.call(root) : null
        onRowsChanged: root.scheduleReveal()
    }
    Binding {
        target: selection
        property: "sections"
        when: root.entries === null
        value: (root.sections || []).map(s => ({
            title: s.title || "",
            items: s.items || [],
            labels: (s.items || []).map(i => root.labelOf(i)),
            subtitles: s.subtitleOf ? (s.items || []).map(i => {
                const t = s.subtitleOf(i)
                return t === undefined || t === null ? null : String(t)
            }) : []
        }))
    }
    SelectionEntries {
        id: entriesFeed
        target: selection
    }
    onLoadingStatusChanged: scheduleReveal()
    Component.onCompleted: scheduleReveal()

    searchState: selection.searchShown ? searchData : null
    AppBarSearchState {
        id: searchData
        onSearch: query => selection.query = query
    }

    NullStatusSwitcher {
        id: status
        width: parent ? parent.width : 0
        height: parent ? parent.height : 0
        loading: root.loadingStatus !== null
        loadingView: root.loadingStatus
        empty: selection.shownCount === 0 && (root.emptyText.length > 0 || selection.searching)
        filtered: selection.searching
        emptyView: Component {
            NullStatus {
                illustration: NullStatusIllustration.Data
                title: root.emptyText // qmllint disable compiler
            }
        }

        ListView {
            id: list
            objectName: "selectionList"
            anchors.fill: parent
            model: selection
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            reuseItems: false
            header: Item { width: 1; height: status.FloatingBarScope.inset + 8 } // qmllint disable compiler
            footer: Item { width: 1; height: 16 + BottomInsetScope.inset }
            delegate: Item {
                id: cell
                required property int index
                required property string kind
                required property int key
                required property string title
                required property string subtitle
                required property bool hasSubtitle
                required property var value
                required property int position
                required property bool selected
                required property bool leaving
                // 1 shown, 0 gone; a leaving row fades and shrinks to nothing.
                property real presence: 1

                x: 16
                width: list.width - 32 // qmllint disable compiler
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
                    onFinished: selection.finishLeave(cell.key) // qmllint disable compiler
                }
                Behavior on presence {
                    enabled: cell.kind !== "entry"
                    NumberAnimation { duration: cell.MotionScope.medium }
                }
                states: State {
                    when: cell.leaving && cell.kind !== "entry"
                    PropertyChanges { cell.presence: 0 }
                }

                Loader {
                    id: content
                    width: cell.width
                    sourceComponent: cell.kind === "header" ? headerRow
                                   : cell.kind === "gap" ? gapRow : entryRow
                }
                Component {
                    id: headerRow
                    ListHeader {
                        width: cell.width // qmllint disable compiler
                        title: cell.title // qmllint disable compiler
                    }
                }
                Component {
                    id: gapRow
                    ListSectionGap {
                        width: cell.width // qmllint disable compiler
                    }
                }
                Component {
                    id: entryRow
                    Item {
                        id: entry
                        objectName: "selectionEntry"
                        readonly property alias row: card
                        readonly property bool checked: cell.selected // qmllint disable compiler
                        readonly property string label: cell.title // qmllint disable compiler
                        width: cell.width // qmllint disable compiler
                        height: Math.max(56, texts.implicitHeight + 20)
                        ItemPositionProvider.position: cell.position // qmllint disable compiler

                        ListRow {
                            id: card
                            anchors.fill: parent
                            title: ""
                            selected: cell.selected // qmllint disable compiler
                            Accessible.name: cell.title // qmllint disable compiler
                            onTapped: if (!cell.leaving) root.handleSelected(cell.key, cell.value) // qmllint disable compiler
                        }
                        Column {
                            id: texts
                            x: entry.LayoutMirroring.enabled ? entry.width - width - card.paddingStart
                                                             : card.paddingStart
                            anchors.verticalCenter: parent.verticalCenter
                            width: entry.width - card.paddingStart - card.paddingEnd
                                   - (check.visible ? check.width + 16 : 0)
                            Loader {
                                width: texts.width
                                sourceComponent: root.titleBuilder !== null ? customTitle // qmllint disable compiler
                                                                            : defaultTitle
                            }
                            TooltipText {
                                width: Math.min(implicitWidth, texts.width)
                                x: entry.LayoutMirroring.enabled ? texts.width - width : 0
                                visible: cell.hasSubtitle // qmllint disable compiler
                                role: AppTextStyle.Subheadline
                                color: Theme.colors.onSurfaceVariant
                                text: cell.subtitle // qmllint disable compiler
                                maximumLineCount: 2
                                wrapMode: Text.Wrap
                            }
                        }
                        GlyphIcon {
                            id: check
                            objectName: "selectionCheck"
                            visible: cell.selected // qmllint disable compiler
                            anchors.verticalCenter: parent.verticalCenter
                            x: entry.LayoutMirroring.enabled ? card.paddingEnd
                                                             : entry.width - card.paddingEnd - width
                            name: "check"
                            size: 20
                            color: Theme.colors.primary
                        }
                        Component {
                            id: defaultTitle
                            TooltipText {
                                width: Math.min(implicitWidth, texts.width) // qmllint disable compiler
                                x: entry.LayoutMirroring.enabled ? texts.width - width : 0 // qmllint disable compiler
                                role: AppTextStyle.Body
                                color: Theme.colors.onSurface
                                text: cell.title // qmllint disable compiler
                            }
                        }
                        Component {
                            id: customTitle
                            Loader {
                                sourceComponent: root.titleBuilder // qmllint disable compiler
                                onLoaded: {
                                    if ("entry" in item)
                                        item.entry = Qt.binding(() => cell.value) // qmllint disable compiler
                                    if ("defaultTitle" in item)
                                        item.defaultTitle = Qt.binding(() => cell.title)
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
