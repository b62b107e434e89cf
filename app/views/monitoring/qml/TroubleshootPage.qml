import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Shared

// The troubleshooting hub: one section leading to the four monitoring pages, each opened fresh by
// its id.
Item {
    id: root

    anchors.fill: parent

    PageLinks {
        id: links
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

                ListRow {
                    objectName: "troubleshoot_liveConnections"
                    width: section.width
                    action: ListAction.Open
                    title: Texts.liveConnections
                    Accessible.name: Texts.liveConnections
                    leading: Component {
                        GlyphIcon { name: "nodes"; size: 20; color: Theme.colors.primary }
                    }
                    onTapped: links.open(PageId.LiveConnections)
                }
                ListRow {
                    objectName: "troubleshoot_recentRequests"
                    width: section.width
                    action: ListAction.Open
                    title: Texts.recentRequests
                    Accessible.name: Texts.recentRequests
                    leading: Component {
                        GlyphIcon { name: "clock"; size: 20; color: Theme.colors.primary }
                    }
                    onTapped: links.open(PageId.RecentRequests)
                }
                ListRow {
                    objectName: "troubleshoot_dnsQueries"
                    width: section.width
                    action: ListAction.Open
                    title: Texts.dnsQueries
                    Accessible.name: Texts.dnsQueries
                    leading: Component {
                        GlyphIcon { name: "servers"; size: 20; color: Theme.colors.primary }
                    }
                    onTapped: links.open(PageId.DnsQueries)
                }
                ListRow {
                    objectName: "troubleshoot_logs"
                    width: section.width
                    action: ListAction.Open
                    title: Texts.logs
                    Accessible.name: Texts.logs
                    leading: Component {
                        GlyphIcon { name: "terminal"; size: 20; color: Theme.colors.primary }
                    }
                    onTapped: links.open(PageId.Logs)
                }
            }
        }
    }
}
