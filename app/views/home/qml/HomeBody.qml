import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Connect

// The home page's content, centred: wide windows (at least 640 and wider than high) put the
// connect panel beside the line, account and quick links, at most 880 wide; others stack
// everything in one column at most 480 wide.
Item {
    id: root

    // The window's size; the page passes it.
    property size windowSize: Qt.size(width, height)
    readonly property bool wide: windowSize.width >= 640 && windowSize.width > windowSize.height
    readonly property real bodyWidth: Math.min(width, wide ? 880 : 480)
    readonly property real halfWidth: (bodyWidth - 24) / 2

    implicitHeight: column.implicitHeight

    Column {
        id: column
        objectName: "homeBodyColumn"
        width: root.bodyWidth
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 16

        HomeBanners {
            width: parent.width
        }
        Loader {
            width: parent.width
            sourceComponent: root.wide ? wideLayout : narrowLayout
        }
    }

    Component {
        id: wideLayout
        Row {
            objectName: "homeWideRow"
            spacing: 24
            Item {
                width: root.halfWidth // qmllint disable compiler
                height: Math.max(panelWide.implicitHeight, sideColumn.implicitHeight)
                ConnectPanel {
                    id: panelWide
                    width: parent.width
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
            Item {
                width: root.halfWidth // qmllint disable compiler
                height: Math.max(panelWide.implicitHeight, sideColumn.implicitHeight)
                Column {
                    id: sideColumn
                    width: parent.width
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 16
                    HomeLineSection {
                        width: parent.width
                    }
                    HomeAccountCard {
                        width: parent.width
                    }
                    HomeQuickLinks {
                        width: parent.width
                    }
                }
            }
        }
    }
    Component {
        id: narrowLayout
        Column {
            objectName: "homeNarrowColumn"
            width: root.bodyWidth // qmllint disable compiler
            spacing: 16
            ConnectPanel {
                width: parent.width
            }
            HomeLineSection {
                width: parent.width
            }
            HomeAccountCard {
                width: parent.width
            }
            HomeQuickLinks {
                width: parent.width
            }
        }
    }
}
