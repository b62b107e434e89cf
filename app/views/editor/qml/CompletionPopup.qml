pragma ComponentBehavior: Bound
import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Editor

// The completion list beside the caret: placed, sized and filled by its model; keys belong to
// the text area, so the list only shows the highlight and takes a tap on a row. Code reads left
// to right, so the list does not mirror in a right-to-left page, as the editor does not.
Item {
    id: popup
    objectName: "completionPopup"

    required property CompletionPopupModel model

    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    visible: popup.model.active
    x: popup.model.popupX
    y: popup.model.popupY
    width: popup.model.popupWidth
    height: popup.model.popupHeight

    MenuCardShadow {
        rect: Qt.rect(0, 0, popup.width, popup.height)
        radius: 16
    }

    RoundedShape {
        id: surface
        anchors.fill: parent
        radius: 16
        color: Theme.colors.surfaceColor(Theme.dark ? SurfaceLevel.Block : SurfaceLevel.Card)
        Behavior on color { ColorAnimation { duration: 200 } }
    }

    ListView {
        id: list
        objectName: "completionList"
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        topMargin: 6
        bottomMargin: 6
        clip: true
        reuseItems: true
        boundsBehavior: Flickable.StopAtBounds
        model: popup.model.rows
        currentIndex: popup.model.selectedIndex
        highlightFollowsCurrentItem: false
        // Jumps, without animation, just far enough to show the highlighted row.
        onCurrentIndexChanged: list.contentY = Math.max(-list.topMargin, Math.min(popup.model.revealOffset(list.contentY + list.topMargin, list.height) - list.topMargin, list.contentHeight + list.bottomMargin - list.height))
        Accessible.role: Accessible.List

        delegate: Item {
            id: row
            objectName: "completionRow"
            required property int index
            required property string label
            required property string detail
            required property real labelWidth
            required property bool showDetail
            readonly property bool selected: row.index === popup.model.selectedIndex

            width: ListView.view.width
            height: popup.model.rowExtent
            Accessible.role: Accessible.ListItem
            Accessible.name: row.label
            Accessible.selected: row.selected

            RoundedShape {
                anchors.fill: parent
                anchors.topMargin: 2
                anchors.bottomMargin: 2
                radius: 8
                color: row.selected ? Theme.colors.primaryContainer
                                    : tap.hovered ? Theme.colors.onSurface : "transparent"
                opacity: row.selected ? 1 : 0.08
            }

            Text {
                id: labelText
                anchors.left: parent.left
                anchors.leftMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(row.labelWidth, row.width - 20)
                text: row.label
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: popup.model.fontFamily
                font.pixelSize: popup.model.fontPixelSize
                color: row.selected ? Theme.colors.onPrimaryContainer : Theme.colors.onSurface
            }

            Text {
                visible: row.showDetail
                anchors.left: labelText.right
                anchors.leftMargin: 16
                anchors.right: parent.right
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                horizontalAlignment: Text.AlignRight
                text: row.detail
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: popup.model.fontFamily
                font.pixelSize: popup.model.detailPixelSize
                color: row.selected ? Theme.colors.onPrimaryContainer : Theme.colors.onSurfaceVariant
            }

            HoverHandler { id: tap }
            TapHandler { onTapped: popup.model.accept(row.index) }
        }
    }
}
