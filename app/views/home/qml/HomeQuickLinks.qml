import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Home

// The quick links, of equal width and one height: apps, websites, and invitations and support
// once those pages are built. They share one row while every label's longest word fits its
// tile at the current text scale, else they take two per row.
Grid {
    id: root
    objectName: "homeQuickLinks"

    readonly property alias model: links
    readonly property int count: links.accountPagesOffered ? 4 : 2
    readonly property real longestWord: Math.max(apps.longestWord, sites.longestWord,
                                                 invite.visible ? invite.longestWord : 0,
                                                 support.visible ? support.longestWord : 0)
    readonly property bool oneRow: longestWord <= (width - (count - 1) * spacing) / count
                                                  - 2 * apps.sidePadding
    readonly property real tileWidth: (width - (columns - 1) * spacing) / columns
    // The tallest label sets every tile's height.
    readonly property real tileHeight: Math.max(apps.implicitHeight, sites.implicitHeight,
                                                invite.visible ? invite.implicitHeight : 0,
                                                support.visible ? support.implicitHeight : 0)

    columns: oneRow ? count : 2
    spacing: 8
    visible: links.shown

    HomeQuickLinksModel {
        id: links
    }

    HomeQuickTile {
        id: apps
        objectName: "quickApps"
        width: root.tileWidth
        height: root.tileHeight
        glyph: "homeCloudDown"
        label: Texts.homeApps
        onActivated: links.openApps()
    }
    HomeQuickTile {
        id: sites
        objectName: "quickSites"
        width: root.tileWidth
        height: root.tileHeight
        glyph: "homeBubbleLetter"
        label: Texts.homeSites
        onActivated: links.openSites()
    }
    HomeQuickTile {
        id: invite
        objectName: "quickInvite"
        visible: links.accountPagesOffered
        width: root.tileWidth
        height: root.tileHeight
        glyph: "homePersonCircle"
        label: Texts.mineInvite
        onActivated: links.openInvite()
    }
    HomeQuickTile {
        id: support
        objectName: "quickSupport"
        visible: links.accountPagesOffered
        width: root.tileWidth
        height: root.tileHeight
        glyph: "homeBubbleDots"
        label: Texts.supportTitle
        badge: links.supportBadge
        onActivated: links.openSupport()
    }
}
