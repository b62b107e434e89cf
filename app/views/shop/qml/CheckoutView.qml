import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Shop

// The checkout of one order, as a page ("Confirm and pay") or embedded in a sheet.
Item {
    id: page

    required property CheckoutModel checkout
    readonly property real inset: checkout.embedded ? 16 : Math.max(16, (width - 480) / 2)

    implicitHeight: body.y + body.height + LayoutContext.bottomInset + 24
    Component.onDestruction: checkout.leave()

    Connections {
        target: page.checkout
        function onCloseRequested() { BaseNavigator.pop(page) }
    }

    CommonScaffold {
        anchors.fill: parent
        visible: !page.checkout.embedded
        title: Texts.shopCheckoutTitle
        isLoading: page.checkout.busy
    }
    Flickable {
        id: scroll
        anchors.fill: parent
        anchors.topMargin: page.checkout.embedded ? 0 : LayoutContext.contentTopPadding
        contentWidth: width
        contentHeight: page.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        CheckoutBody {
            id: body
            x: page.inset
            y: page.checkout.embedded ? LayoutContext.contentTopPadding
                                      : LayoutContext.sectionsTopPadding
            width: scroll.width - 2 * page.inset
            checkout: page.checkout
        }
    }
}
