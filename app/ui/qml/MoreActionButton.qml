import QtQuick
import Tarnwick.Ui

// A card-like row with a title and a trailing chevron (or other trailing content), used by the
// profile views to lead to more actions.
Item {
    id: root

    property string title
    property alias trailing: trailingHolder.data
    signal clicked

    implicitWidth: card.implicitWidth + 32
    implicitHeight: Math.max(56, titleText.implicitHeight + 20) + 8

    CommonCard {
        id: card
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.topMargin: 4
        anchors.bottomMargin: 4
        radius: 24
        Accessible.name: root.title
        onClicked: root.clicked()

        Item {
            width: card.width
            height: card.height
            AppText {
                id: titleText
                anchors.left: parent.left
                anchors.leftMargin: 16
                anchors.right: trailingHolder.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                role: AppTextStyle.Body
                text: root.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
            }
            Item {
                id: trailingHolder
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                width: childrenRect.width > 0 ? childrenRect.width : 18
                height: 18
                GlyphIcon {
                    id: chevron
                    visible: trailingHolder.children.length === 1
                    name: "chevronRight"
                    size: 18
                    color: Theme.colors.onSurfaceVariant
                    // Points forward in reading order, as the disclosure indicator does.
                    transform: Scale {
                        origin.x: chevron.width / 2
                        xScale: chevron.LayoutMirroring.enabled && !chevron.flipped ? -1 : 1
                    }
                }
            }
        }
    }
}
