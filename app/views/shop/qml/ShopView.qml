import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Shared
import Tarnwick.Views.Shop

// The shop page in one of its modes (0 buy, 1 add devices, 2 upgrade): plan, period and device
// choices with a live quote, and the pay bar that places the order.
Item {
    id: page

    property int mode: 0
    readonly property real inset: Math.max(16, (width - 480) / 2)

    ShopPageModel {
        id: shop
        mode: page.mode
    }

    CommonScaffold {
        anchors.fill: parent
        title: shop.title
        isLoading: shop.ordering

        Item {
            anchors.fill: parent

            CommonCircleLoading {
                anchors.centerIn: parent
                visible: shop.state === ShopPageModel.Loading
                size: 32
            }
            NoticesCentered {
                objectName: "shopFailure"
                anchors.fill: parent
                visible: shop.state === ShopPageModel.Failed
                text: shop.failureText
                retryable: true
                onRetry: shop.retry()
            }
            Flickable {
                id: scroll
                objectName: "shopScroll"
                anchors.top: parent.top
                anchors.bottom: payBar.top
                width: parent.width
                visible: shop.state === ShopPageModel.Loaded
                contentWidth: width
                contentHeight: body.y + body.height + 20
                boundsBehavior: Flickable.StopAtBounds
                clip: true

                ShopBody {
                    id: body
                    x: page.inset
                    // Not a list of headed sections: the content starts below the bar's fade.
                    y: LayoutContext.contentTopPadding
                    width: scroll.width - 2 * page.inset
                    shop: shop
                    onAddSeats: shop.openMode(1)
                    onUpgrade: shop.openMode(2)
                }
            }
            ShopPayBar {
                id: payBar
                anchors.bottom: parent.bottom
                width: parent.width
                visible: shop.state === ShopPageModel.Loaded
                title: shop.payTitle
                amount: shop.payAmount
                label: shop.payLabel
                actionable: shop.payEnabled
                onActivated: shop.order()
            }
        }
    }

    // An order's checkout opens from here.
    CheckoutHost {}
}
