import QtQuick
import Tarnwick.Ui

// The account card's "Renew": a compact filled button that shows a spinner and takes no press
// while the shop is being opened.
TonalFilledButton {
    id: root

    property bool busy: false

    objectName: "renewButton"
    text: busy ? "" : Texts.homeRenew
    enabled: !busy
    leftPadding: 16
    rightPadding: 16

    CommonCircleLoading {
        anchors.centerIn: parent
        visible: root.busy
        size: 20
    }
}
