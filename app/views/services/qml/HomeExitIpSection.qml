import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Services

// The exit address section at the head of the service page: the address the internet sees now,
// its country, operator and type, "Hide IP" and "Check again". Shown only while the gateway
// offers the check.
Item {
    id: root

    readonly property alias model: exitIp

    width: parent ? parent.width : implicitWidth
    implicitHeight: exitIp.offered ? section.implicitHeight : 0
    visible: exitIp.offered

    HomeExitIpModel {
        id: exitIp
    }
    ListSection {
        id: section
        width: root.width
        title: Texts.homeExitIp
        footer: exitIp.footer
        actions: [
            TonalIconButton {
                objectName: "hideIpButton"
                glyph: exitIp.hideIp ? "homeEyeOff" : "eye"
                selected: exitIp.hideIp
                Accessible.name: Texts.hideIp
                onClicked: exitIp.toggleHideIp()
            },
            Item {
                implicitWidth: retry.implicitWidth
                implicitHeight: retry.implicitHeight
                TonalIconButton {
                    id: retry
                    objectName: "exitIpRetry"
                    glyph: "homeRetry"
                    enabled: !exitIp.probing
                    opacity: exitIp.probing ? 0 : 1
                    Accessible.name: Texts.ipQualityRetry
                    onClicked: exitIp.refresh()
                }
                CommonCircleLoading {
                    anchors.centerIn: parent
                    visible: exitIp.probing
                    size: 20
                }
            }
        ]

        ServiceCardRow {
            id: tile
            objectName: "exitIpTile"
            width: section.width
            // Named by the section; the address only while it is not hidden on screen either.
            Accessible.name: Texts.homeExitIp
            Accessible.description: !exitIp.hasResult ? (exitIp.failed ? Texts.serviceFailed : "")
                                    : exitIp.hideIp || exitIp.ip.length === 0 ? exitIp.details
                                    : exitIp.details.length > 0 ? exitIp.ip + ", " + exitIp.details
                                    : exitIp.ip
            onTapped: exitIp.activate()
            leading: Item {
                implicitWidth: 24
                implicitHeight: 24
                EmojiText {
                    anchors.centerIn: parent
                    visible: exitIp.flag.length > 0
                    role: AppTextStyle.Title3
                    content: exitIp.flag
                }
                GlyphIcon {
                    anchors.centerIn: parent
                    visible: exitIp.flag.length === 0
                    name: "homeCrosshair"
                    size: 22
                    color: Theme.colors.onSurfaceVariant
                }
            }
            content: Column {
                spacing: 2
                ServiceExitIpText {
                    objectName: "exitIpAddress"
                    visible: exitIp.hasResult
                    width: parent.width
                    role: AppTextStyle.Body
                    address: exitIp.ip
                    hidden: exitIp.hideIp
                }
                AppText {
                    objectName: "exitIpFailed"
                    visible: !exitIp.hasResult && exitIp.failed
                    role: AppTextStyle.Body
                    color: Theme.colors.error
                    text: Texts.serviceFailed
                }
                SkeletonText {
                    visible: !exitIp.hasResult && !exitIp.failed
                    width: 120
                    role: AppTextStyle.Body
                }
                AppText {
                    objectName: "exitIpDetails"
                    visible: exitIp.hasResult ? exitIp.details.length > 0 : exitIp.failed
                    width: parent.width
                    role: AppTextStyle.Subheadline
                    color: Theme.colors.onSurfaceVariant
                    text: exitIp.hasResult ? exitIp.details : Texts.tapIconToRetry
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                SkeletonText {
                    visible: !exitIp.hasResult && !exitIp.failed
                    width: 160
                    role: AppTextStyle.Subheadline
                }
            }
            // Shown once there is a result; without one it takes no room.
            trailing: Row {
                visible: exitIp.hasResult
                width: exitIp.hasResult ? implicitWidth : 0
                spacing: 8
                AppText {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: exitIp.typeLabel.length > 0
                    width: Math.min(implicitWidth, tile.width / 2 - 32)
                    role: AppTextStyle.Footnote
                    color: Theme.colors.onSurfaceVariant
                    text: exitIp.typeLabel
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                DisclosureIndicator {
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }
    }
}
