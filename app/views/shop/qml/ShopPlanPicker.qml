pragma ComponentBehavior: Bound
import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Shop

// The two plan cards side by side (Premium badged "Recommended"), then the chosen plan's tagline.
Column {
    id: root

    required property ShopPageModel shop

    spacing: 12
    // Room above the cards for the badge that stands 10 above Premium's top edge, so it sits
    // clear of the app bar's fade instead of under it.
    topPadding: 16

    Row {
        id: cards
        // Both cards as tall as the taller one's content; read from their implicit heights only,
        // which never depend on the height given them.
        readonly property real tallest: Math.max(
            plans.count > 0 && plans.itemAt(0) ? plans.itemAt(0).implicitHeight : 0,
            plans.count > 1 && plans.itemAt(1) ? plans.itemAt(1).implicitHeight : 0)
        width: root.width
        spacing: 8
        Repeater {
            id: plans
            model: ["normal", "premium"]
            ShopChoiceCard {
                id: card
                required property string modelData
                // The page may hand over its model after the cards are made, or take it back first.
                readonly property var parts: root.shop ? root.shop.taglineOf(modelData) : []
                objectName: "plan_" + modelData
                width: (cards.width - 8) / 2
                height: Math.max(implicitHeight, cards.tallest)
                selected: !!root.shop && root.shop.plan === modelData
                tappable: !!root.shop && !root.shop.planLocked
                opacity: !!root.shop && root.shop.planLocked && !selected ? 0.5 : 1
                Accessible.name: planName.text
                onClicked: if (root.shop) root.shop.setPlan(modelData)

                Column {
                    width: parent.width
                    spacing: 2
                    AppText {
                        id: planName
                        emphasized: true
                        text: card.modelData === "premium" ? Texts.shopPlanPremium : Texts.shopPlanNormal
                    }
                    AppText {
                        width: parent.width
                        visible: card.parts.length >= 2 // qmllint disable compiler
                        wrapMode: Text.Wrap
                        color: Theme.colors.onSurfaceVariant
                        text: card.parts.length >= 2 ? card.parts[1] : "" // qmllint disable compiler
                    }
                    AppText {
                        width: parent.width
                        visible: card.parts.length >= 3 // qmllint disable compiler
                        role: AppTextStyle.Footnote
                        emphasized: true
                        color: Theme.colors.primary
                        text: card.parts.length >= 3 ? card.parts[2] : "" // qmllint disable compiler
                    }
                }
                ShopBadge {
                    visible: card.modelData === "premium"
                    anchors.right: parent.right
                    anchors.rightMargin: 10 - card.horizontalInset
                    y: -10 - card.verticalInset
                    text: Texts.shopRecommended
                }
            }
        }
    }
    SurfacePanel {
        width: root.width
        Column {
            width: parent.width
            spacing: 8
            Repeater {
                model: root.shop ? root.shop.taglineParts : []
                Row {
                    id: taglineLine
                    required property string modelData
                    // Unparented for a moment as the page goes.
                    anchors.left: parent ? parent.left : undefined
                    spacing: 8
                    GlyphIcon { name: "check"; size: 18; color: Theme.colors.primary }
                    AppText { text: taglineLine.modelData }
                }
            }
        }
    }
}
