import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Connect
import Tarnwick.Views.Home
import Tarnwick.Views.Shared

// The banners at the top of the home page, in order: plan block, expiry soon, low traffic,
// Enhanced-mode fallback and the gateway's home notice. Each takes no room when it has nothing
// to say.
Column {
    id: root

    readonly property alias model: banners

    spacing: 16

    HomeBannersModel {
        id: banners
    }

    NoticeBanner {
        objectName: "planBlockBanner"
        width: root.width
        visible: banners.planBlock !== HomeBannersModel.None
        tone: banners.planBlockDanger ? "danger" : "warning"
        message: banners.planBlock === HomeBannersModel.PlanExpired ? Texts.homePlanExpired
               : banners.planBlock === HomeBannersModel.QuotaExhausted ? Texts.homeQuotaExhausted
               : Texts.gatewayErrorClientTooOld
        action: HomeBannerActions {
            maxWidth: root.width - 32 // qmllint disable compiler
            busy: banners.refreshOperation.running // qmllint disable compiler
            actions: { // qmllint disable compiler
            const list = []
            if (banners.showAddTraffic)
                list.push({ text: Texts.shopAddTraffic, objectName: "planAddTraffic",
                            run: () => banners.addTraffic() })
            if (banners.showRenew)
                list.push({ text: Texts.homeRenew, objectName: "planRenew",
                            run: () => banners.renew() })
            if (banners.showUpdateNow)
                list.push({ text: Texts.updateNow, objectName: "planUpdateNow",
                            run: () => banners.updateNow() })
            list.push({ text: Texts.homeRefresh, objectName: "planRefresh",
                        run: () => banners.refresh() })
            return list
            }
        }
    }
    NoticeBanner {
        objectName: "expirySoonBanner"
        width: root.width
        visible: banners.expiryDays >= 0
        tone: "warning"
        message: visible ? Texts.homeExpiresSoon(banners.expiryDays) : "" // qmllint disable compiler
        action: banners.expiryRenew ? expiryAction : null
        Component {
            id: expiryAction
            HomeBannerActions {
                maxWidth: root.width - 32 // qmllint disable compiler
                actions: [{ text: Texts.homeRenew, objectName: "expiryRenew",
                            run: () => banners.renew() }]
            }
        }
    }
    NoticeBanner {
        objectName: "trafficLowBanner"
        width: root.width
        visible: banners.trafficLowPercent >= 0
        tone: "warning"
        message: visible ? Texts.homeTrafficLow(banners.trafficLowPercent) : "" // qmllint disable compiler
        action: banners.trafficAddOffered ? trafficAction : null
        Component {
            id: trafficAction
            HomeBannerActions {
                maxWidth: root.width - 32 // qmllint disable compiler
                actions: [{ text: Texts.shopAddTraffic, objectName: "trafficAdd",
                            run: () => banners.addTraffic() }]
            }
        }
    }
    EnhancedFallbackBanner {
        width: root.width
    }
    HomeNoticeCard {
        objectName: "homeNotice"
        width: root.width
        visible: banners.noticeShown
        title: banners.noticeTitle
        summary: banners.noticeSummary
        onOpened: banners.openNotice()
        onDismissed: banners.dismissNotice()
    }
}
