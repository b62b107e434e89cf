import QtQuick
import Tarnwick.Ui
import Tarnwick.Views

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
        actions: lines.hasLines ? [testAllAction, columnsAction] : []

        Item {
            anchors.fill: parent
            NullStatus {
                objectName: "linesEmpty"
                anchors.fill: parent
                visible: !lines.hasLines
                illustration: NullStatusIllustration.Profile
                title: Texts.nullTip(Texts.proxies)
            }
            Flickable {
                id: scroll
                objectName: "linesScroll"
                anchors.fill: parent
                visible: lines.hasLines
                contentWidth: width
                contentHeight: column.y + column.implicitHeight + LayoutContext.bottomInset + 20
                boundsBehavior: Flickable.StopAtBounds
                clip: true

                Column {
                    id: column
                    x: 16
                    y: LayoutContext.sectionsTopPadding
                    width: scroll.width - 32
                    spacing: 0

                    LinesNodeTile {
                        objectName: "automaticRow"
                        visible: lines.hasAutomatic
                        width: column.width
                        row: lines.automaticRow
                        groupName: lines.groupName
                        testUrl: lines.testUrl
                        leading: !root.twoColumns && !lines.isTv
                        onPicked: name => lines.pickLine(name)
                    }
                    Item {
                        width: 1
                        height: root.sectionGap
                        visible: lines.hasAutomatic
                    }
                    Grid {
                        objectName: "linesGrid"
                        width: column.width
                        columns: root.twoColumns ? 2 : 1
                        rowSpacing: root.rowSpacing
                        columnSpacing: root.rowSpacing
                        Repeater {
                            model: lines.lineRows
                            delegate: LinesNodeTile {
                                required property var modelData
                                objectName: "line:" + modelData.name
                                width: root.twoColumns ? (column.width - root.rowSpacing) / 2
                                                       : column.width
                                row: modelData
                                groupName: lines.groupName
                                testUrl: lines.testUrl
                                leading: !root.twoColumns && !lines.isTv
                                onPicked: name => lines.pickLine(name)
                            }
                        }
                    }
                }
            }
        }
    }
}
