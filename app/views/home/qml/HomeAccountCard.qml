import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Home

// The account card: plan, data left and expiry on one row when the three fit at their natural
// widths (which follow the text scale), else the plan above the other two, side by side where
// they fit and one above the other where not; and a footer with the usage bar, the reset date
// and the renew button when the plan card is loaded.
SurfacePanel {
    id: root
    objectName: "homeAccountCard"

    readonly property alias model: account
    readonly property real inner: width - 32
    readonly property bool wide: planWide.naturalWidth + remainingWide.width + expiresWide.width
                                 + 32 <= inner
    readonly property bool pairFits: remainingWide.naturalWidth + expiresWide.naturalWidth
                                     + 16 <= inner

    padding: 0
    implicitHeight: content.implicitHeight + 24

    HomeAccountModel {
        id: account
    }

    Column {
        id: content
        x: 16
        y: 12
        width: root.inner
        spacing: 12

        Row {
            visible: root.wide
            width: parent.width
            spacing: 16
            HomeAccountFigure {
                id: planWide
                width: parent.width - remainingWide.width - expiresWide.width - 32
                label: Texts.homePlan
                value: account.plan
            }
            HomeAccountFigure {
                id: remainingWide
                width: Math.max(88, naturalWidth)
                label: Texts.homeRemaining
                value: account.dataLeft
            }
            HomeAccountFigure {
                id: expiresWide
                width: Math.max(96, naturalWidth)
                label: Texts.homeExpires
                value: account.expires
            }
        }
        Column {
            visible: !root.wide
            width: parent.width
            spacing: 12
            HomeAccountFigure {
                width: parent.width
                label: Texts.homePlan
                value: account.plan
                maximumLines: 2
            }
            Grid {
                width: parent.width
                columns: root.pairFits ? 2 : 1
                columnSpacing: 16
                rowSpacing: 12
                HomeAccountFigure {
                    width: root.pairFits ? (parent.width - 16) / 2 : parent.width
                    label: Texts.homeRemaining
                    value: account.dataLeft
                }
                HomeAccountFigure {
                    width: root.pairFits ? (parent.width - 16) / 2 : parent.width
                    label: Texts.homeExpires
                    value: account.expires
                }
            }
        }
        Item {
            objectName: "accountFooter"
            visible: account.footerShown
            width: parent.width
            height: Math.max(footerTexts.implicitHeight, renew.visible ? renew.height : 0)
            Column {
                id: footerTexts
                anchors.left: parent.left
                anchors.right: renew.visible ? renew.left : parent.right
                anchors.rightMargin: renew.visible ? 16 : 0
                anchors.bottom: parent.bottom
                spacing: 4
                Column {
                    visible: account.usageBarShown
                    width: parent.width
                    spacing: 4
                    AppText {
                        objectName: "accountUsed"
                        width: parent.width
                        role: AppTextStyle.Footnote
                        color: Theme.colors.onSurfaceVariant
                        text: Texts.homeUsed + " " + account.usedAmount + " / " + account.totalAmount
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                    HomeUsageBar {
                        width: parent.width
                        share: account.usedShare
                        exhausted: account.exhausted
                    }
                }
                // One line where it fits; a longer translation takes a second line, the date
                // kept whole, rather than losing the date to the renew button.
                AppText {
                    objectName: "accountReset"
                    visible: account.resetDate.length > 0
                    width: parent.width
                    role: AppTextStyle.Footnote
                    color: Theme.colors.onSurfaceVariant
                    text: Texts.homeTrafficReset + " " + account.resetDate
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    maximumLineCount: 2
                }
            }
            HomeRenewButton {
                id: renew
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                visible: account.renewShown
                busy: account.renewOperation.running
                onClicked: account.renew()
            }
        }
    }
}
