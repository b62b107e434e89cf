import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Shared
import Tarnwick.Views.Shop

// The traffic sheet: the packs in two columns (1 TB chosen first when listed), the payment
// method and the pay bar, ordered at the listed price; once the order is placed, its checkout in
// the sheet.
Item {
    id: sheet
    objectName: "trafficSheet"

    property ViewRequest request: null

    implicitHeight: traffic.checkout ? 720
                                     : scroll.y + body.height + 12 + payBar.implicitHeight

    TrafficSheetModel {
        id: traffic
        shop: sheet.request ? sheet.request.subject : null
    }

    CommonScaffold {
        anchors.fill: parent
        visible: !traffic.checkout
        title: Texts.shopAddTraffic
        isLoading: traffic.busy

        Item {
            anchors.fill: parent

            Flickable {
                id: scroll
                objectName: "trafficScroll"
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
                        objectName: "trafficPending"
                        width: body.width
                        visible: traffic.pendingOrder !== ""
                        onResume: traffic.resumePending()
                    }
                    Item { width: 1; height: 16; visible: traffic.pendingOrder !== "" }
                    AppText {
                        width: body.width
                        role: AppTextStyle.Footnote
                        color: Theme.colors.onSurfaceVariant
                        wrapMode: Text.Wrap
                        text: Texts.shopTrafficDesc
                    }
                    Item { width: 1; height: 16 }
                    // Two columns, 8 apart; a cell is 2.2 times as wide as it is high. The grid
                    // reaches 4 past each side so the cards line up with the text.
                    GridView {
                        id: packs
                        objectName: "trafficPacks"
                        x: -4
                        width: body.width + 8
                        height: Math.ceil(count / 2) * cellHeight
                        cellWidth: width / 2
                        cellHeight: (cellWidth - 8) / 2.2 + 8
                        interactive: false
                        reuseItems: true
                        model: traffic.packs
                        delegate: Item {
                            id: cell
                            required property int slot
                            required property int gb
                            required property string size
                            required property string price
                            required property bool chosen
                            width: packs.cellWidth // qmllint disable compiler
                            height: packs.cellHeight // qmllint disable compiler
                            ShopChoiceCard {
                                objectName: "pack_" + cell.gb
                                anchors.fill: parent
                                anchors.margins: 4
                                selected: cell.chosen
                                horizontalInset: 12
                                verticalInset: Math.max(4, (height - texts.height) / 2)
                                Accessible.name: cell.size + " " + cell.price
                                onClicked: traffic.choosePack(cell.slot) // qmllint disable compiler

                                Column {
                                    id: texts
                                    width: parent.width
                                    spacing: 2
                                    AppText {
                                        width: parent.width
                                        role: AppTextStyle.Title3
                                        emphasized: true
                                        elide: Text.ElideRight
                                        text: cell.size
                                    }
                                    AppText {
                                        width: parent.width
                                        role: AppTextStyle.Footnote
                                        color: Theme.colors.onSurfaceVariant
                                        elide: Text.ElideRight
                                        text: cell.price
                                    }
                                }
                            }
                        }
                    }
                    Item { width: 1; height: 16; visible: methods.visible }
                    ShopMethodPicker {
                        id: methods
                        width: body.width
                        visible: traffic.offersMethods
                        model: traffic.methods
                        onChosen: id => traffic.chooseMethod(id)
                    }
                }
            }
            ShopPayBar {
                id: payBar
                objectName: "trafficPayBar"
                anchors.bottom: parent.bottom
                width: parent.width
                title: traffic.payTitle
                amount: traffic.payAmount
                label: traffic.payLabel
                actionable: traffic.payEnabled
                onActivated: traffic.pay()
            }
        }
    }
    Loader {
        anchors.fill: parent
        active: !!traffic.checkout
        sourceComponent: ShopSheetCheckout { checkout: traffic.checkout as CheckoutModel } // qmllint disable compiler
    }
    // An order's checkout opens from here.
    CheckoutHost {}
}
