import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Resources
import Tarnwick.Views.Shared

// Every icon of one set in a grid, with a search of their labels.
CommonScaffold {
    id: page
    objectName: "iconSetPreviewPage"

    property string setId
    readonly property alias model: vm
    readonly property real tileGap: 8
    readonly property int columns: Math.max(1, Math.ceil((list.width + tileGap) / (88 + tileGap)))
    readonly property real tileWidth: (list.width - (columns - 1) * tileGap) / columns

    title: vm.title
    searchState: searchData

    IconSetPreviewModel {
        id: vm
        setId: page.setId
        columns: page.columns
    }
    AppBarSearchState {
        id: searchData
        onSearch: query => vm.search(query)
    }

    NullStatus {
        objectName: "iconSetPreviewEmpty"
        anchors.fill: parent
        visible: vm.emptyText.length > 0
        illustration: vm.searching ? NullStatusIllustration.Search : NullStatusIllustration.Icons
        message: vm.emptyText
    }

    ListView {
        id: list
        objectName: "iconSetPreviewList"
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        topMargin: FloatingBarScope.inset
        bottomMargin: 20 + BottomInsetScope.inset
        clip: true
        reuseItems: true
        boundsBehavior: Flickable.StopAtBounds
        model: vm.lines
        delegate: Row {
            id: line
            required property int first
            required property int count
            // The list's width, so that a right-to-left layout starts the line at the right.
            width: list.width // qmllint disable compiler
            spacing: page.tileGap // qmllint disable compiler
            bottomPadding: page.tileGap // qmllint disable compiler
            Repeater {
                model: line.count
                IconGridTile {
                    required property int index
                    readonly property int at: line.first + index // qmllint disable compiler
                    width: page.tileWidth // qmllint disable compiler
                    url: vm.tileUrl(at) // qmllint disable compiler
                    label: vm.tileLabel(at) // qmllint disable compiler
                }
            }
        }
    }
}
