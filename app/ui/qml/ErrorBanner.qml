import QtQuick
import Tarnwick.Ui

// The red banner with a form's or a page's current problem above its rows; without a message it
// takes no room. Appearing, going and changing height animate over 300 ms, anchored at the top.
Item {
    id: root

    property string message
    readonly property bool shown: message.length > 0
    // The text stays while the banner shrinks away.
    property string shownMessage: message
    onMessageChanged: if (message.length > 0) shownMessage = message

    width: parent ? parent.width : implicitWidth
    implicitWidth: 320
    height: shown ? banner.implicitHeight : 0
    clip: true
    Behavior on height {
        enabled: !root.MediaScope.disableAnimations
        NumberAnimation { duration: 300; easing.type: Easing.Linear }
    }

    Column {
        id: banner
        width: root.width
        visible: root.height > 0
        ListSectionGap {
            width: banner.width
        }
        RoundedShape {
            id: box
            objectName: "errorBannerBox"
            width: banner.width
            height: content.implicitHeight + 32
            radius: 24
            mirrored: root.LayoutMirroring.enabled
            color: Theme.colors.errorContainer
            Row {
                id: content
                x: 16
                y: 16
                width: box.width - 32
                spacing: 8
                GlyphIcon {
                    id: glyph
                    name: "alert"
                    size: 20 * LayoutContext.adaptiveScale
                    color: Theme.colors.onErrorContainer
                    fill: 1
                }
                AppText {
                    objectName: "errorBannerText"
                    width: content.width - glyph.width - content.spacing
                    role: AppTextStyle.Subheadline
                    color: Theme.colors.onErrorContainer
                    wrapMode: Text.Wrap
                    text: root.shownMessage
                }
            }
        }
        Item {
            width: 1
            height: 16
        }
    }
}
