import QtQuick
import QtQuick.Templates as T
import Tarnwick.Ui

// The bar's title: the page's own title item, its text, or with menu items a title-menu button
// (the text and a down chevron) that opens them.
Item {
    id: root

    property string title
    property Component titleItem: null
    property var menuItems: []
    property bool small: false
    property bool centred: false

    readonly property int role: small ? AppTextStyle.Headline : AppTextStyle.PageTitle
    // Where a piece of `w` starts: centred, or at the start edge (the right in right-to-left).
    function startX(w) {
        return root.centred ? (root.width - w) / 2
                            : root.LayoutMirroring.enabled ? root.width - w : 0
    }
    implicitHeight: Math.max(titleText.implicitHeight, 24)
    implicitWidth: loader.item ? (loader.item as Item).implicitWidth : titleText.implicitWidth

    Loader {
        id: loader
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(loader.item ? (loader.item as Item).implicitWidth : 0, root.width)
        x: root.startX(width)
        active: root.titleItem !== null
        sourceComponent: root.titleItem
    }

    TooltipLabel {
        id: titleText
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, root.width)
        x: root.startX(width)
        visible: root.titleItem === null && root.menuItems.length === 0
        role: root.role
        emphasized: true
        text: root.title
        textFormat: Text.PlainText
        Accessible.role: Accessible.Heading
    }

    CommonPopupBox {
        id: menuBox
        anchors.verticalCenter: parent.verticalCenter
        visible: root.titleItem === null && root.menuItems.length > 0
        x: root.startX(width)
        width: Math.min(menuButton.implicitWidth, root.width)
        height: menuButton.implicitHeight
        placement: PopupPlacement.OverAnchorStart
        popup: Component {
            CommonPopupMenu {
                items: root.menuItems
            }
        }

        T.AbstractButton {
            id: menuButton
            objectName: "scaffoldTitleMenu"
            width: menuBox.width
            implicitWidth: menuLabel.implicitWidth + chevron.width + row.spacing + 8
            implicitHeight: Math.max(menuLabel.implicitHeight, 32)
            padding: 0
            focusPolicy: Qt.StrongFocus
            Accessible.role: Accessible.ButtonMenu
            Accessible.name: root.title
            onClicked: menuBox.open()

            background: Item {}
            // A plain child rather than the content item, so its parts can be named.
            contentItem: null
            Row {
                id: row
                anchors.fill: parent
                spacing: root.small ? 2 : 4
                AppText {
                    id: menuLabel
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, menuButton.width - chevron.width - row.spacing)
                    role: root.role
                    emphasized: true
                    text: root.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                GlyphIcon {
                    id: chevron
                    anchors.verticalCenter: parent.verticalCenter
                    name: "chevronDown"
                    size: root.small ? 16 : 20
                    color: Theme.colors.onSurfaceVariant
                }
            }
            FocusRing {
                // The ring's item reaches 4 beyond the shape it outlines.
                anchors.fill: parent
                anchors.margins: -4
                radius: 8
                color: Theme.colors.primary
                visible: menuButton.visualFocus
            }
        }
    }
}
