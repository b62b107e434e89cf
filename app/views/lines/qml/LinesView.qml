import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Lines

// The lines page: the automatic choice and every line of the home picker, in one or two
// columns, with "Test all" and the column switch; picking a line returns to the home page.
Item {
    id: root

    anchors.fill: parent

    LinesViewModel {
        id: lines
        windowWidth: root.ViewScope.present ? root.ViewScope.size.width : root.width
    }

    readonly property bool twoColumns: lines.columns === 2
    readonly property bool hasLines: lines.state === LinesViewModel.Lines
    readonly property real rowSpacing: lines.isTv ? 12 : 8
    readonly property real sectionGap: lines.isTv ? 20 : 16

    IconButtonData {
        id: testAllAction
        glyph: "homeGauge"
        tooltip: Texts.linesTestAll
        isLoading: lines.testingAll
        onPressed: lines.testAll()
    }
    IconButtonData {
        id: columnsAction
        glyph: root.twoColumns ? "homeStackedBars" : "homeSideBars"
        tooltip: root.twoColumns ? Texts.linesOneColumn : Texts.linesTwoColumns
        onPressed: lines.toggleColumns()
    }

    CommonScaffold {
        anchors.fill: parent
        title: Texts.navLines
        actions: root.hasLines ? [testAllAction, columnsAction] : []

        Item {
            anchors.fill: parent
            NullStatus {
                objectName: "linesEmpty"
                anchors.fill: parent
                visible: !root.hasLines
                illustration: NullStatusIllustration.Profile
                title: Texts.nullTip(Texts.proxies)
            }
            Item {
                objectName: "linesScroll"
                anchors.fill: parent
                visible: root.hasLines

                // Cells hold the spacing on their trailing side and the bottom: the grid is one
                // spacing wider than the rows, so both edges keep 16.
                GridView {
                    id: grid
                    objectName: "linesGrid"
                    readonly property int columns: root.twoColumns ? 2 : 1
                    readonly property real rowWidth: width - root.rowSpacing
                    x: 16
                    width: parent.width - 32 + root.rowSpacing
                    height: parent.height
                    topMargin: LayoutContext.sectionsTopPadding
                    bottomMargin: LayoutContext.bottomInset + 20
                    cellWidth: width / columns
                    // Every line of one layout has the same height: the first one's.
                    cellHeight: sizer.implicitHeight + root.rowSpacing
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true
                    reuseItems: true
                    model: lines.lines

                    header: Column {
                        width: grid.rowWidth // qmllint disable compiler
                        Repeater {
                            model: lines.automatic // qmllint disable compiler
                            delegate: LinesNodeTile {
                                objectName: "automaticRow"
                                width: grid.rowWidth // qmllint disable compiler
                                groupName: lines.groupName // qmllint disable compiler
                                testUrl: lines.testUrl // qmllint disable compiler
                                leading: !root.twoColumns && !lines.isTv // qmllint disable compiler
                                onPicked: name => lines.pickLine(name)
                            }
                        }
                        Item {
                            width: 1
                            height: root.sectionGap // qmllint disable compiler
                            visible: lines.hasAutomatic // qmllint disable compiler
                        }
                    }
                    delegate: LinesNodeTile {
                        // A tile waiting in the reuse pool is no line of the page.
                        property bool pooled: false
                        objectName: pooled ? "" : "line:" + name
                        GridView.onPooled: pooled = true
                        GridView.onReused: pooled = false
                        width: grid.cellWidth - root.rowSpacing // qmllint disable compiler
                        height: grid.cellHeight - root.rowSpacing // qmllint disable compiler
                        groupName: lines.groupName // qmllint disable compiler
                        testUrl: lines.testUrl // qmllint disable compiler
                        leading: !root.twoColumns && !lines.isTv // qmllint disable compiler
                        onPicked: name => lines.pickLine(name)
                    }
                }
                // Measures a line of the current layout (the cells' height) without showing it.
                LinesNodeTile {
                    id: sizer
                    visible: false
                    width: grid.cellWidth - root.rowSpacing
                    name: ""
                    type: ""
                    title: "Ag"
                    subtitle: root.twoColumns ? "" : "Ag"
                    flag: ""
                    automatic: false
                    selected: false
                    compact: root.twoColumns
                    leading: !root.twoColumns && !lines.isTv
                }
            }
        }
    }
}
