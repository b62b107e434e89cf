import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Shared

// The unfinished order's banner with "Continue", which leads to that order's checkout.
NoticeBanner {
    id: root

    signal resume()

    tone: "warning"
    message: Texts.shopPendingOrder
    action: Component {
        TonalButton {
            objectName: "pendingContinue"
            size: TonalButtonSize.Compact
            text: Texts.shopContinuePay
            Accessible.name: Texts.shopContinuePay
            onClicked: root.resume() // qmllint disable compiler
        }
    }
}
