import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Shared
import Tarnwick.Views.Shop

// The shop page's column: the unfinished order, my plan, the plan cards, the periods, the devices,
// the quote and the store panel.
Column {
    id: root

    required property ShopPageModel shop
    signal addSeats()
    signal upgrade()

    spacing: 16

    NoticeBanner {
        objectName: "pendingOrder"
        width: root.width
        visible: root.shop.pendingOrder !== ""
        tone: "warning"
        message: Texts.shopPendingOrder
        action: Component {
            TonalButton {
                size: TonalButtonSize.Compact
                text: Texts.shopContinuePay
                onClicked: root.shop.resumePending() // qmllint disable compiler
            }
        }
    }
    ShopMyPlan {
        width: root.width
        visible: root.shop.showMyPlan
        shop: root.shop
        onAddSeats: root.addSeats()
        onUpgrade: root.upgrade()
    }
    ShopPlanPicker {
        width: root.width
        visible: root.shop.mode === 0
        shop: root.shop
    }
    ShopPeriodPicker {
        width: root.width
        visible: root.shop.mode === 0
        model: root.shop.periods
        onChosen: period => root.shop.setPeriod(period)
    }
    AppText {
        width: root.width
        visible: text !== ""
        wrapMode: Text.Wrap
        text: root.shop.modeNote
    }
    ShopSeatPicker {
        width: root.width
        shop: root.shop
    }
    AppText {
        width: root.width
        visible: root.shop.inviteeLine !== ""
        color: Theme.colors.primary
        wrapMode: Text.Wrap
        text: root.shop.inviteeLine
    }
    ShopQuoteSummary {
        width: root.width
        visible: root.shop.hasQuote
        model: root.shop.summary
    }
    AppText {
        objectName: "quoteError"
        width: root.width
        visible: text !== ""
        color: Theme.colors.error
        wrapMode: Text.Wrap
        text: root.shop.quoteError
    }
    SurfacePanel {
        width: root.width
        visible: root.shop.mode === 0
        Column {
            width: parent.width
            spacing: 4
            AppText {
                width: parent.width
                role: AppTextStyle.Headline
                wrapMode: Text.Wrap
                text: Texts.shopStoreTitle
            }
            AppText {
                width: parent.width
                wrapMode: Text.Wrap
                color: Theme.colors.onSurfaceVariant
                text: Texts.shopStoreOnly
            }
        }
    }
}
