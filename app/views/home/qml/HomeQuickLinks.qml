import QtQuick
import Tarnwick.Ui
import Tarnwick.Views

// Four quick links of equal width: apps, websites, invitations and support.
Row {
    id: root

    readonly property alias model: links
    readonly property real tileWidth: (width - 3 * spacing) / 4

    spacing: 8
    visible: links.shown

    HomeQuickLinksModel {
        id: links
    }
    Component {
        id: sitesPage
        SitesView {}
    }

    HomeQuickTile {
        objectName: "quickApps"
        width: root.tileWidth
        glyph: "homeCloudDown"
        label: Texts.homeApps
        onActivated: links.openApps()
    }
    HomeQuickTile {
        objectName: "quickSites"
        width: root.tileWidth
        glyph: "homeBubbleLetter"
        label: Texts.homeSites
        onActivated: BaseNavigator.push(root, sitesPage)
    }
    HomeQuickTile {
        objectName: "quickInvite"
        width: root.tileWidth
        glyph: "homePersonCircle"
        label: Texts.mineInvite
        onActivated: links.openInvite()
    }
    HomeQuickTile {
        objectName: "quickSupport"
        width: root.tileWidth
        glyph: "homeBubbleDots"
        label: Texts.supportTitle
        badge: links.supportBadge
        onActivated: links.openSupport()
    }
}
