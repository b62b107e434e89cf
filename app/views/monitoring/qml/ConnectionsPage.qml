import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Monitoring

// Live connections: polled once a second while the page is really visible, ranked by speed, as
// a table from 720 wide and as cards below; a row opens its details, its button closes it.
Item {
    id: root

    anchors.fill: parent

    ConnectionsViewModel {
        id: vm
        width: root.width
        cellFont: root.Theme.theme.font(AppTextStyle.Subheadline, false, root.MediaScope.textScale)
        headerFont: root.Theme.theme.font(AppTextStyle.Caption1, true, root.MediaScope.textScale)
        routeHold: hold
    }
    // After the first, answers wait while the page's route, or a sheet over it, moves.
    RouteMotionHold {
        id: hold
    }

    // Polling follows the page's own visibility (the view model follows the application's).
    onVisibleChanged: vm.setPageActive(visible)
    Component.onCompleted: {
        hold.target = root
        vm.setShown(true)
    }
    Component.onDestruction: vm.setShown(false)

    IconButtonData {
        id: closeAll
        glyph: "formTrash"
        tooltip: Texts.closeConnections
        onPressed: vm.closeAll()
    }

    // A row's details open over the page, from here.
    RecordDetailHost {}

    CommonScaffold {
        id: scaffold
        anchors.fill: parent
        title: Texts.liveConnections
        actions: [closeAll]
        searchState: AppBarSearchState {
            onSearch: query => vm.search(query)
        }
        onKeywordsUpdate: keywords => vm.setKeywords(keywords)

        Item {
            anchors.fill: parent
            visible: vm.loaded

            NullStatus {
                anchors.fill: parent
                visible: vm.count === 0
                illustration: vm.searching ? NullStatusIllustration.Search
                                           : NullStatusIllustration.Connections
                title: vm.searching ? Texts.noSearchResults : Texts.nullTip(Texts.connections)
            }
            RecordTable {
                anchors.fill: parent
                anchors.topMargin: LayoutContext.contentTopPadding
                visible: vm.table && vm.count > 0
                viewModel: vm
                accessibleName: Texts.liveConnections
                closable: true
                onRowTapped: key => vm.openDetail(key)
                onCloseRequested: key => vm.closeConnection(key)
            }
            ListView {
                objectName: "connectionCards"
                anchors.fill: parent
                visible: !vm.table && vm.count > 0
                topMargin: LayoutContext.contentTopPadding
                bottomMargin: LayoutContext.bottomInset + 16
                spacing: 8
                clip: true
                reuseItems: true
                model: vm.rows
                delegate: TrackerCard {
                    live: true
                    closable: true
                    onTapped: key => vm.openDetail(key)
                    onCloseRequested: key => vm.closeConnection(key)
                    onKeyword: keyword => scaffold.scaffoldState.addKeyword(keyword)
                }
            }
        }
    }
}
