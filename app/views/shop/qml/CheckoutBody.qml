import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Shop

// The checkout's column: the summary, then by stage the paid or cancelled box, the store panel,
// the methods with the pay button, or the code and the waiting line; and "Cancel order".
Column {
    id: root

    required property CheckoutModel checkout

    spacing: 16

    SurfacePanel {
        width: root.width
        Column {
            width: parent.width
            spacing: 8
            Item {
                width: parent.width
                height: summaryTitle.height
                visible: root.checkout.summaryTitle !== ""
                AppText {
                    id: summaryTitle
                    // Anchored, so that it starts at the reading side under mirroring.
                    anchors.left: parent.left
                    width: parent.width - summaryPrice.width - 12
                    role: AppTextStyle.Title3
                    emphasized: true
                    elide: Text.ElideRight
                    text: root.checkout.summaryTitle
                }
                AppText {
                    id: summaryPrice
                    anchors.right: parent.right
                    role: AppTextStyle.Title3
                    emphasized: true
                    text: root.checkout.summaryPrice
                }
            }
            AppText {
                width: parent.width
                visible: text !== ""
                role: AppTextStyle.Footnote
                color: Theme.colors.onSurfaceVariant
                wrapMode: Text.Wrap
                text: root.checkout.summaryDetail
            }
            Rectangle {
                visible: root.checkout.summaryTitle !== ""
                width: parent.width
                height: 1
                color: Theme.colors.outlineVariant
            }
            CheckoutLine {
                width: parent.width
                visible: root.checkout.balance !== ""
                label: Texts.shopSummaryBalance
                value: root.checkout.balance
            }
            CheckoutLine {
                objectName: "checkoutHandling"
                width: parent.width
                visible: root.checkout.handling !== ""
                label: Texts.shopSummaryHandling
                value: root.checkout.handling
            }
            CheckoutLine {
                objectName: "checkoutAmount"
                width: parent.width
                label: Texts.shopSummaryTotal
                value: root.checkout.amount
                strong: true
            }
        }
    }
    CheckoutMessageBox {
        objectName: "checkoutPaid"
        width: root.width
        visible: root.checkout.stage === CheckoutModel.Paid
        glyph: "homeCheckCircle"
        text: Texts.shopPaid
    }
    TonalFilledButton {
        objectName: "checkoutDone"
        width: root.width
        height: 52
        visible: root.checkout.stage === CheckoutModel.Paid && root.checkout.embedded
        text: Texts.done
        onClicked: root.checkout.close()
    }
    CheckoutMessageBox {
        objectName: "checkoutCancelled"
        width: root.width
        visible: root.checkout.stage === CheckoutModel.Cancelled
        glyph: "homeInfo"
        text: Texts.shopCancelled
    }
    CheckoutStorePanel {
        width: root.width
        visible: root.checkout.stage === CheckoutModel.InStore
        tradeNo: root.checkout.tradeNo
    }
    ShopMethodPicker {
        width: root.width
        visible: root.checkout.stage === CheckoutModel.Choose
        model: root.checkout.methods
        onChosen: id => root.checkout.chooseMethod(id)
    }
    TonalFilledButton {
        objectName: "checkoutPay"
        width: root.width
        height: 52
        visible: root.checkout.stage === CheckoutModel.Choose
                 || root.checkout.stage === CheckoutModel.Free
        text: root.checkout.payLabel
        enabled: root.checkout.payEnabled
        onClicked: root.checkout.pay()
    }
    Column {
        objectName: "checkoutWaiting"
        width: root.width
        visible: root.checkout.stage === CheckoutModel.Waiting
        spacing: 12
        AppText {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.checkout.qrData !== ""
            text: Texts.shopScanToPay
        }
        QrCodeView {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.checkout.qrData !== ""
            width: 220
            height: 220
            maximumWidth: 220
            text: root.checkout.qrData
        }
        CommonCircleLoading {
            anchors.horizontalCenter: parent.horizontalCenter
            size: 24
        }
        AppText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: Texts.shopWaiting
        }
    }
    TonalButton {
        objectName: "checkoutCancel"
        anchors.horizontalCenter: parent.horizontalCenter
        visible: root.checkout.cancellable && root.checkout.stage !== CheckoutModel.Paid
        size: TonalButtonSize.Compact
        enabled: !root.checkout.busy
        text: Texts.shopCancelOrder
        onClicked: root.checkout.cancelOrder()
    }
}
