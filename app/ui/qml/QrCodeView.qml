import QtQuick
import Tarnwick.Ui

// A text as a QR code on a white rounded card, square and at most `maximumWidth` wide; a text too
// long for any code is shown as selectable text, so it can still be copied.
Item {
    id: root

    property string text
    // What a screen reader hears for the code: what it is, not the link it holds.
    property string label: Texts.qrcode
    property real maximumWidth: 240
    readonly property bool fits: code.fits
    readonly property int modules: code.modules

    implicitWidth: fits ? maximumWidth : fallback.implicitWidth
    implicitHeight: fits ? width : fallback.implicitHeight
    Accessible.role: fits ? Accessible.Graphic : Accessible.StaticText
    Accessible.name: fits ? label : text

    Item {
        id: square
        visible: root.fits
        width: Math.min(root.width, root.maximumWidth)
        height: width
        anchors.horizontalCenter: parent.horizontalCenter
        RoundedShape {
            anchors.fill: parent
            radius: 16
            color: "white"
        }
        QrCodePaint {
            id: code
            anchors.fill: parent
            text: root.text
        }
    }
    TextEdit {
        id: fallback
        visible: !root.fits
        width: root.width
        readOnly: true
        selectByMouse: true
        textFormat: TextEdit.PlainText
        wrapMode: TextEdit.WrapAnywhere
        horizontalAlignment: TextEdit.AlignHCenter
        text: root.fits ? "" : root.text
        font: Theme.theme.font(AppTextStyle.Body, false, MediaScope.textScale)
        color: Theme.colors.onSurface
        selectionColor: Theme.colors.primaryContainer
        selectedTextColor: Theme.colors.onPrimaryContainer
    }
}
