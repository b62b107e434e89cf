import QtQuick
import Tarnwick.Ui

// The dialog port's QR code: a text to scan under its title, and a footnote under the code.
CommonDialog {
    id: qr

    property string qrText
    property string footnote

    QrCodeView {
        text: qr.qrText
    }
    AppText {
        objectName: "portQrFootnote"
        width: 240
        role: AppTextStyle.Footnote
        color: Theme.colors.onSurfaceVariant
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: qr.footnote
    }
}
