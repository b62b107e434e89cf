import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Monitoring

// DNS queries as the core reports them, newest at the end and followed until the user scrolls
// up; a table from 720 wide, cards below; one action clears the core's DNS cache.
Item {
    id: root

    anchors.fill: parent

    DnsQueriesViewModel {
        id: vm
        width: root.width
        cellFont: root.Theme.theme.font(AppTextStyle.Subheadline, false, root.MediaScope.textScale)
        headerFont: root.Theme.theme.font(AppTextStyle.Caption1, true, root.MediaScope.textScale)
        routeHold: hold
    }
    // List updates wait while the page's route, or a sheet over it, moves.
    RouteMotionHold {
        id: hold
    }
    Component.onCompleted: hold.target = root

    IconButtonData {
        id: clearCache
        glyph: "clear"
        tooltip: Texts.clearDnsCache
        onPressed: vm.clearDnsCache()
    }

    // A row's details open over the page, from here.
    RecordDetailHost {}

    CommonScaffold {
        id: scaffold
        anchors.fill: parent
        title: Texts.dnsQueries
        actions: [clearCache]
        searchState: AppBarSearchState {
            onSearch: query => vm.search(query)
        }
        onKeywordsUpdate: keywords => vm.setKeywords(keywords)

        NullStatus {
            anchors.fill: parent
            visible: vm.count === 0
            illustration: vm.searching ? NullStatusIllustration.Search : NullStatusIllustration.Dns
            title: vm.searching ? Texts.noSearchResults : Texts.nullTip(Texts.dnsQueries)
        }
        RecordTable {
            id: table
            anchors.fill: parent
            anchors.topMargin: LayoutContext.contentTopPadding
            visible: vm.table && vm.count > 0
            viewModel: vm
            accessibleName: Texts.dnsQueries
            followEnd: true
            onRowTapped: key => vm.openDetail(key)
        }
        ListView {
            id: cards
            objectName: "dnsCards"
            anchors.fill: parent
            visible: !vm.table && vm.count > 0
            topMargin: LayoutContext.contentTopPadding
            bottomMargin: LayoutContext.bottomInset + 16
            spacing: 8
            clip: true
            reuseItems: true
            model: vm.rows
            delegate: DnsCard {
                onTapped: key => vm.openDetail(key)
                onKeyword: keyword => scaffold.scaffoldState.addKeyword(keyword)
            }
            onCountChanged: if (vm.following) cards.positionViewAtEnd()
            onMovementEnded: atYEnd ? vm.resumeFollowing() : vm.stopFollowing()
        }
        // Its thumb names the time of the query under it.
        FloatingScrollbar {
            objectName: "dnsScrollbar"
            anchors.top: parent.top
            anchors.topMargin: LayoutContext.contentTopPadding
            anchors.bottom: parent.bottom
            visible: vm.count > 0
            flickable: vm.table ? table.view : cards
            bottomInset: LayoutContext.bottomInset
            labelOf: fraction => vm.timeAt(fraction)
        }
    }
}
