import QtQuick
import Tarnwick.Ui

// The one picker page: values in titled sections, a search for long lists, a check mark on the
// current value (scrolled into view once when the page opens), and a pick-several mode in which
// picked entries leave the list one by one and the page closes after the last.
CommonScaffold {
    id: root

    // A model of entries with the roles section (title; empty: the section gap), value, label
    // (unset: the value as text) and subtitle (empty: none); consecutive entries of one title
    // form a section.
    property alias entries: entriesFeed.model
    // Replaces an entry's title; the item gets `entry` and `defaultTitle` (the default label).
    property alias titleBuilder: list.titleBuilder
    // The current value (an entry's value as text), read in a binding so the check mark follows
    // it; null or undefined for none.
    property var valueOf: null
    property string emptyText
    // While given, the list is replaced by this block (the caller is still loading).
    property Component loadingStatus: null
    property bool removeOnSelect: false

    readonly property alias model: selection
    readonly property alias list: list
    property bool revealScheduled: false

    signal selected(string entry)

    function handleSelected(key: int, value: string) {
        root.selected(value)
        if (selection.picked(key) === "close")
            BaseNavigator.pop(root)
    }

    function revealSelected(row: int) {
        if (row < 0 || row >= list.count)
            return
        list.forceLayout()
        var item = list.itemAtIndex(row)
        if (item !== null) {
            var top = item.y - list.contentY + list.originY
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
        readonly property var current: root.valueOf ? root.valueOf.call(root) : null
        hasValue: selection.current !== null && selection.current !== undefined
        value: selection.current === null || selection.current === undefined
               ? "" : String(selection.current)
        onRowsChanged: root.scheduleReveal()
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
        // A NullStatusPage's Loader makes it, so it reads the page by id (not compiled in 6.4).
        emptyView: Component {
            NullStatus {
                illustration: NullStatusIllustration.Data
                title: root.emptyText // qmllint disable compiler
            }
        }

        SelectionList {
            id: list
            objectName: "selectionList"
            anchors.fill: parent
            selection: selection
            onPicked: (key, value) => root.handleSelected(key, value)
            header: Item { width: 1; height: FloatingBarScope.inset + 8 }
            footer: Item { width: 1; height: 16 + BottomInsetScope.inset }
        }
    }
}
