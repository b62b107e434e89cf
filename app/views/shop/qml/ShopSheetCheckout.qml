import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Shop

// A sheet once its order is placed: "Confirm and pay" over the order's embedded checkout.
CommonScaffold {
    id: root

    required property CheckoutModel checkout

    title: Texts.shopCheckoutTitle
    isLoading: root.checkout.busy

    CheckoutView {
        objectName: "sheetCheckout"
        anchors.fill: parent
        checkout: root.checkout
    }
}
