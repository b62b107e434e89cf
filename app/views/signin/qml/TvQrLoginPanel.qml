import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Signin

// The device-code sign-in: the code as a QR code and as text while a signed-in phone approves it;
// a new code once it expired or failed. Leaving the tab ends the flow.
Item {
    id: root

    width: parent ? parent.width : 320
    implicitHeight: column.implicitHeight + 16

    TvLoginPanelModel {
        id: tv
    }

    Column {
        id: column
        y: 16
        width: root.width
        spacing: 12

        Item {
            visible: tv.phase === "requesting" || tv.phase === "approved"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 96
            height: 96
            CommonCircleLoading {
                objectName: "tvLoading"
                anchors.centerIn: parent
                size: 32
            }
        }
        QrCodeView {
            objectName: "tvQrCode"
            visible: tv.phase === "waiting"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(180, column.width)
            maximumWidth: 180
            text: tv.link
        }
        AppText {
            visible: tv.phase === "waiting"
            width: column.width
            horizontalAlignment: Text.AlignHCenter
            role: AppTextStyle.Footnote
            color: Theme.colors.onSurfaceVariant
            wrapMode: Text.Wrap
            text: Texts.gatewayTvLoginDesc
        }
        TextEdit {
            objectName: "tvUserCode"
            textFormat: TextEdit.PlainText
            visible: tv.phase === "waiting"
            width: column.width
            horizontalAlignment: Text.AlignHCenter
            readOnly: true
            selectByMouse: true
            font: Theme.theme.font(AppTextStyle.Title1, true, MediaScope.textScale)
            color: Theme.colors.onSurface
            selectionColor: Theme.colors.primaryContainer
            selectedTextColor: Theme.colors.onPrimaryContainer
            text: tv.userCode
        }
        AppText {
            objectName: "tvRetryText"
            visible: tv.phase === "expired" || tv.phase === "failed"
            width: column.width
            horizontalAlignment: Text.AlignHCenter
            role: AppTextStyle.Callout
            wrapMode: Text.Wrap
            text: tv.retryText
        }
        TonalFilledButton {
            objectName: "tvNewCodeButton"
            visible: tv.phase === "expired" || tv.phase === "failed"
            anchors.horizontalCenter: parent.horizontalCenter
            text: Texts.gatewayTvNewCode
            onClicked: tv.start()
        }
    }
}
