import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Shop

// "My plan": the running plan with its devices and expiry, and the ways to change it.
SurfacePanel {
    id: root

    required property ShopPageModel shop
    signal addSeats()
    signal upgrade()

    Column {
        width: parent.width
        spacing: 8
        // Each line as wide as the panel, so it starts at the reading side in either direction.
        AppText {
            objectName: "myPlanHeading"
            width: parent.width
            role: AppTextStyle.Footnote
            color: Theme.colors.onSurfaceVariant
            text: Texts.shopMyPlan
        }
        AppText {
            width: parent.width
            role: AppTextStyle.Title3
            wrapMode: Text.Wrap
            text: root.shop.myPlanTitle
        }
        AppText { width: parent.width; visible: text !== ""; wrapMode: Text.Wrap; text: root.shop.mySeats }
        AppText { width: parent.width; visible: text !== ""; wrapMode: Text.Wrap; text: root.shop.myExpires }
        Flow {
            width: parent.width
            spacing: 12
            TonalButton {
                objectName: "addSeatsButton"
                size: TonalButtonSize.Compact
                glyph: "formPlus"
                text: Texts.shopAddSeats
                onClicked: root.addSeats()
            }
            TonalButton {
                objectName: "upgradeButton"
                visible: root.shop.myCanUpgrade
                size: TonalButtonSize.Compact
                glyph: "connectRateUp"
                text: Texts.shopUpgrade
                onClicked: root.upgrade()
            }
        }
        AppText {
            width: parent.width
            role: AppTextStyle.Footnote
            color: Theme.colors.onSurfaceVariant
            wrapMode: Text.Wrap
            text: Texts.shopRenewDesc
        }
    }
}
