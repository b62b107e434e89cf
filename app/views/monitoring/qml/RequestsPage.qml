import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Monitoring

// Recent requests: the bounded list the core's events fill, newest at the end and followed like a
// log until the user scrolls up; a table from 720 wide, cards below.
Item {
    id: root

    anchors.fill: parent

    RequestsViewModel {
        id: vm
        width: root.width
    }

    Component {
        id: detailPage
        RecordDetailPage {}
    }
    function openDetail(key) {
        const rows = vm.detail(key)
        if (rows)
            Sheets.showInSheet(root, detailPage, {
                title: Texts.details(Texts.request), rows: rows, viewModel: vm})
    }

    CommonScaffold {
        id: scaffold
        anchors.fill: parent
        title: Texts.recentRequests
        searchState: AppBarSearchState {
            onSearch: query => vm.search(query)
        }
        onKeywordsUpdate: keywords => vm.setKeywords(keywords)

        NullStatus {
            anchors.fill: parent
            visible: vm.count === 0
            illustration: vm.searching ? NullStatusIllustration.Search
                                       : NullStatusIllustration.Requests
            title: vm.searching ? Texts.noSearchResults : Texts.nullTip(Texts.requests)
        }
        RecordTable {
            anchors.fill: parent
            anchors.topMargin: LayoutContext.contentTopPadding
            visible: vm.table && vm.count > 0
            viewModel: vm
            accessibleName: Texts.recentRequests
            followEnd: true
            onRowTapped: key => root.openDetail(key)
        }
        ListView {
            id: cards
            objectName: "requestCards"
            anchors.fill: parent
            visible: !vm.table && vm.count > 0
            topMargin: LayoutContext.contentTopPadding
            bottomMargin: LayoutContext.bottomInset + 16
            spacing: 8
            clip: true
            reuseItems: true
            model: vm.rows
            delegate: TrackerCard {
                onTapped: key => root.openDetail(key)
                onKeyword: keyword => scaffold.scaffoldState.addKeyword(keyword)
            }
            onCountChanged: if (vm.following) cards.positionViewAtEnd()
            onMovementEnded: atYEnd ? vm.resumeFollowing() : vm.stopFollowing()
        }
    }
}
