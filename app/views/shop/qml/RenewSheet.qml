import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Shared
import Tarnwick.Views.Shop

// The renewal sheet: the running plan with its devices for a period the user picks, quoted at
// once, and the pay bar; once the order is placed, its checkout in the sheet. Its two links close
// it answering the page the shop's entry goes on to (the traffic sheet, the shop page).
Item {
    id: sheet
    objectName: "renewSheet"

    property ViewRequest request: null

    implicitHeight: renew.checkout ? 720
                                   : scroll.y + body.height + 12 + payBar.implicitHeight

    RenewSheetModel {
        id: renew
        shop: sheet.request ? sheet.request.subject : null
    }

    CommonScaffold {
        anchors.fill: parent
        visible: !renew.checkout
        title: Texts.homeRenew
        isLoading: renew.busy

        Item {
            anchors.fill: parent

            Flickable {
                id: scroll
                objectName: "renewScroll"
                // Below the sheet's bar, so the list never scrolls under its title.
                anchors.top: parent.top
                anchors.topMargin: LayoutContext.contentTopPadding
                anchors.bottom: payBar.top
                anchors.bottomMargin: 12
                width: parent.width
                contentWidth: width
                contentHeight: body.height
                boundsBehavior: Flickable.StopAtBounds
                clip: true

                Column {
                    id: body
                    x: 16
                    width: scroll.width - 32

                    ShopPendingOrder {
                        objectName: "renewPending"
                        width: body.width
                        visible: renew.pendingOrder !== ""
                        onResume: renew.resumePending()
                    }
                    Item { width: 1; height: 16; visible: renew.pendingOrder !== "" }
                    AppText {
                        objectName: "renewPlan"
                        width: body.width
                        role: AppTextStyle.Title3
                        emphasized: true
                        wrapMode: Text.Wrap
                        text: renew.planLine
                    }
                    AppText {
                        objectName: "renewExpiry"
                        width: body.width
                        visible: renew.expiryLine !== ""
                        role: AppTextStyle.Footnote
                        color: Theme.colors.onSurfaceVariant
                        wrapMode: Text.Wrap
                        text: renew.expiryLine
                    }
                    Item { width: 1; height: 16 }
                    ShopPeriodPicker {
                        width: body.width
                        model: renew.periods
                        onChosen: period => renew.setPeriod(period)
                    }
                    Item { width: 1; height: 16; visible: methods.visible }
                    ShopMethodPicker {
                        id: methods
                        width: body.width
                        visible: renew.offersMethods
                        model: renew.methods
                        onChosen: id => renew.chooseMethod(id)
                    }
                    Item { width: 1; height: 16; visible: summary.visible }
                    ShopQuoteSummary {
                        id: summary
                        objectName: "renewSummary"
                        width: body.width
                        visible: renew.hasQuote
                        model: renew.summary
                    }
                    AppText {
                        objectName: "renewQuoteError"
                        width: body.width
                        visible: renew.quoteError !== ""
                        topPadding: 12
                        color: Theme.colors.error
                        wrapMode: Text.Wrap
                        text: renew.quoteError
                    }
                    Item { width: 1; height: 12 }
                    // Centred: side by side while both fit, else one under the other.
                    Item {
                        width: body.width
                        height: links.height
                        Grid {
                            id: links
                            anchors.horizontalCenter: parent.horizontalCenter
                            columns: addTraffic.visible && addTraffic.implicitWidth + more.implicitWidth
                                     + spacing <= body.width ? 2 : 1
                            spacing: 8
                            horizontalItemAlignment: Grid.AlignHCenter
                            TonalButton {
                                id: addTraffic
                                objectName: "renewAddTraffic"
                                visible: renew.offersTraffic
                                size: TonalButtonSize.Compact
                                text: Texts.shopAddTraffic
                                Accessible.name: Texts.shopAddTraffic
                                onClicked: {
                                    if (sheet.request) sheet.request.answerNext(PageId.TrafficSheet)
                                    BaseNavigator.pop(sheet)
                                }
                            }
                            TonalButton {
                                id: more
                                objectName: "renewMore"
                                size: TonalButtonSize.Compact
                                text: Texts.shopRenewMore
                                Accessible.name: Texts.shopRenewMore
                                onClicked: {
                                    if (sheet.request) sheet.request.answerNext(PageId.ShopPage)
                                    BaseNavigator.pop(sheet)
                                }
                            }
                        }
                    }
                }
            }
            ShopPayBar {
                id: payBar
                objectName: "renewPayBar"
                anchors.bottom: parent.bottom
                width: parent.width
                title: renew.payTitle
                amount: renew.payAmount
                label: renew.payLabel
                actionable: renew.payEnabled
                onActivated: renew.pay()
            }
        }
    }
    Loader {
        anchors.fill: parent
        active: !!renew.checkout
        sourceComponent: ShopSheetCheckout { checkout: renew.checkout as CheckoutModel } // qmllint disable compiler
    }
    // An order's checkout opens from here.
    CheckoutHost {}
}
