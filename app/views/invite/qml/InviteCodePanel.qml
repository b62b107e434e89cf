import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Invite

// The raised panel of the invitation: what the link does, its QR code and scan hint when there
// is a link, the code as selectable text, and the copy buttons.
SurfacePanel {
    id: root

    required property InviteModel model

    Column {
        width: root.width - 2 * root.padding
        spacing: 12
        AppText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: Texts.inviteDesc
        }
        QrCodeView {
            objectName: "inviteQr"
            visible: root.model.hasLink
            anchors.horizontalCenter: parent.horizontalCenter
            maximumWidth: 200
            text: root.model.link
        }
        AppText {
            visible: root.model.hasLink
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            role: AppTextStyle.Footnote
            color: Theme.colors.onSurfaceVariant
            text: Texts.inviteScanHint
        }
        AppText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            role: AppTextStyle.Footnote
            color: Theme.colors.onSurfaceVariant
            text: Texts.inviteCode
        }
        TextEdit {
            objectName: "inviteCodeText"
            width: parent.width
            horizontalAlignment: TextEdit.AlignHCenter
            readOnly: true
            selectByMouse: true
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.WrapAnywhere
            font.family: codeFont.font.family
            font.pixelSize: codeFont.font.pixelSize
            font.weight: codeFont.font.weight
            font.letterSpacing: 2
            color: Theme.colors.onSurface
            selectionColor: Theme.colors.primary
            selectedTextColor: Theme.colors.onPrimary
            text: root.model.code
            Accessible.role: Accessible.StaticText
            Accessible.name: Texts.inviteCode + " " + root.model.code
            AppText {
                id: codeFont
                visible: false
                role: AppTextStyle.Title1
            }
        }
        Flow {
            id: buttons
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, implicitWidthOfRow)
            readonly property real implicitWidthOfRow: (root.model.hasLink ? copyLink.implicitWidth + spacing : 0)
                                                       + copyCode.implicitWidth
            spacing: 12
            TonalFilledButton {
                id: copyLink
                objectName: "inviteCopyLink"
                visible: root.model.hasLink
                glyph: "profilesLink"
                text: Texts.inviteCopyLink
                onClicked: root.model.copyLink()
            }
            TonalButton {
                id: copyCode
                objectName: "inviteCopyCode"
                glyph: "document"
                text: Texts.inviteCopyCode
                onClicked: root.model.copyCode()
            }
        }
    }
}
