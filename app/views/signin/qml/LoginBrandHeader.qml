import QtQuick
import Tarnwick.Ui

// The card's head: the application's mark, the product name and what signing in gives.
Column {
    id: root

    width: parent ? parent.width : 320
    spacing: 8

    AuroraRing {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 64
        height: 64
        lit: true
    }
    AppText {
        width: root.width
        horizontalAlignment: Text.AlignHCenter
        role: AppTextStyle.Title2
        emphasized: true
        text: "Tarnwick"
    }
    AppText {
        width: root.width
        horizontalAlignment: Text.AlignHCenter
        role: AppTextStyle.Footnote
        color: Theme.colors.onSurfaceVariant
        wrapMode: Text.Wrap
        text: Texts.gatewayWelcomeDesc
    }
}
