import QtQuick
import Tarnwick.Views.Shared
import Tarnwick.Views.Shop

// The checkout page an order's view model opens, pushed from where this host sits: the shop
// page's navigator, or inside the renewal or traffic sheet.
ViewRequestHost {
    objectName: "checkoutHost"
    table: PageTable {
        PageEntry {
            page: PageId.ShopCheckout
            CheckoutView {
                property ViewRequest request: null
                checkout: request ? request.model as CheckoutModel : null
            }
        }
    }
}
