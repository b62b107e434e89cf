import QtQuick
import Tarnwick.Ui

// The rounded message banner: a warning triangle and the message in the tone's colours, and an
// optional action below them at the trailing edge. It has no behaviour of its own.
Item {
    id: banner

    property string message
    property Component action: null
    // "danger" (error container) or "warning" (warning container).
    property string tone: "danger"
    readonly property color background: tone === "warning" ? Theme.colors.warningContainer
                                                           : Theme.colors.errorContainer
    readonly property color foreground: tone === "warning" ? Theme.colors.onWarningContainer
                                                           : Theme.colors.onErrorContainer

    implicitWidth: 320
    implicitHeight: column.implicitHeight + 2 * 14
    Accessible.role: Accessible.AlertMessage
    Accessible.name: message

    RoundedShape {
        anchors.fill: parent
        radius: 16
        color: banner.background
        mirrored: banner.LayoutMirroring.enabled
    }
    Column {
        id: column
        x: 16
        y: 14
        width: banner.width - 32
        spacing: 4
        Item {
            width: column.width
            height: Math.max(glyph.height, text.implicitHeight)
            GlyphIcon {
                id: glyph
                name: "warningTriangle"
                size: 20
                color: banner.foreground
                x: banner.LayoutMirroring.enabled ? parent.width - width : 0
                anchors.verticalCenter: parent.verticalCenter
            }
            AppText {
                id: text
                objectName: "noticeBannerText"
                x: banner.LayoutMirroring.enabled ? 0 : glyph.width + 12
                width: parent.width - glyph.width - 12
                anchors.verticalCenter: parent.verticalCenter
                role: AppTextStyle.Subheadline
                color: banner.foreground
                wrapMode: Text.Wrap
                text: banner.message
                // The banner itself is read as the alert with this message.
                Accessible.ignored: true
            }
        }
        Loader {
            active: banner.action !== null
            visible: active
            sourceComponent: banner.action
            x: banner.LayoutMirroring.enabled ? 0 : column.width - width
        }
    }
}
