import QtQuick
import Tarnwick.Ui

// The troubleshooting hub: one section leading to the four monitoring pages, each opened fresh.
Item {
    id: root

    anchors.fill: parent

    Component {
        id: connectionsPage
        ConnectionsPage {}
    }
    Component {
        id: requestsPage
        RequestsPage {}
    }
    Component {
        id: dnsPage
        DnsQueriesPage {}
    }
    Component {
        id: logsPage
        LogsPage {}
    }

    CommonScaffold {
        anchors.fill: parent
        title: Texts.mineTroubleshoot

        Flickable {
            id: scroll
            anchors.fill: parent
            contentWidth: width
            contentHeight: section.y + section.implicitHeight + LayoutContext.bottomInset + 24
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            ListSection {
                id: section
                x: 16
                y: LayoutContext.sectionsTopPadding
                width: scroll.width - 32

                Repeater {
                    model: [
                        {name: "liveConnections", text: Texts.liveConnections, glyph: "nodes",
                         page: connectionsPage},
                        {name: "recentRequests", text: Texts.recentRequests, glyph: "clock",
                         page: requestsPage},
                        {name: "dnsQueries", text: Texts.dnsQueries, glyph: "servers",
                         page: dnsPage},
                        {name: "logs", text: Texts.logs, glyph: "terminal", page: logsPage}
                    ]
                    delegate: ListRow {
                        id: row
                        required property var modelData
                        objectName: "troubleshoot_" + modelData.name
                        width: section.width
                        action: ListAction.Open
                        title: modelData.text
                        Accessible.name: modelData.text
                        leading: Component {
                            GlyphIcon {
                                name: row.modelData.glyph
                                size: 20
                                color: Theme.colors.primary
                            }
                        }
                        onTapped: BaseNavigator.push(root, row.modelData.page)
                    }
                }
            }
        }
    }
}
