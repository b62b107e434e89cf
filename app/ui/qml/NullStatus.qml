import QtQuick
import Tarnwick.Ui

// An empty state: the illustration, a title, a message and an optional action, entering one
// after another; centred and a little above the middle, scrollable when space runs out.
Flickable {
    id: root

    property int illustration: NullStatusIllustration.Data
    property string title
    property string message
    // An optional button, placed under the texts.
    property Component action
    property bool skipEntrance: false
    readonly property bool compact: (ViewScope.present ? ViewScope.size.height : height) < 560

    contentWidth: width
    contentHeight: Math.max(height, column.height + 48)
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    Accessible.role: Accessible.Pane
    Accessible.name: title

    Column {
        id: column
        width: Math.min(320, root.width - 64)
        x: (root.width - width) / 2
        y: Math.max(24, 24 + (root.height - 48 - height) * 0.4)
        EnterItem {
            anchors.horizontalCenter: parent.horizontalCenter
            width: art.width
            height: art.height
            skip: root.skipEntrance
            EmptyIllustration {
                id: art
                size: root.compact ? 120 : 160
                illustration: root.illustration
                skipEntrance: root.skipEntrance
            }
        }
        Item {
            visible: root.title.length > 0
            width: 1
            height: root.compact ? 12 : 16
        }
        EnterItem {
            visible: root.title.length > 0
            width: column.width
            height: titleText.implicitHeight
            delay: 60
            skip: root.skipEntrance
            AppText {
                id: titleText
                width: column.width
                role: AppTextStyle.Headline
                text: root.title
                color: Theme.colors.onSurface
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
        }
        Item {
            visible: root.message.length > 0
            width: 1
            height: 8
        }
        EnterItem {
            visible: root.message.length > 0
            width: column.width
            height: messageText.implicitHeight
            delay: 120
            skip: root.skipEntrance
            AppText {
                id: messageText
                width: column.width
                role: AppTextStyle.Subheadline
                text: root.message
                color: Theme.colors.onSurfaceVariant
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
        }
        Item {
            visible: root.action !== null
            width: 1
            height: 24
        }
        EnterItem {
            visible: root.action !== null
            anchors.horizontalCenter: parent.horizontalCenter
            width: actionLoader.width
            height: actionLoader.height
            delay: root.message.length > 0 ? 180 : 120
            skip: root.skipEntrance
            Loader {
                id: actionLoader
                sourceComponent: root.action
            }
        }
    }
}
