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
            spacing: page.tileGap
            bottomPadding: page.tileGap
            Repeater {
                model: line.count
                IconGridTile {
                    required property int index
                    readonly property int at: line.first + index
                    width: page.tileWidth
                    url: vm.tileUrl(at)
                    label: vm.tileLabel(at)
                }
            }
        }
    }
}
