import QtQuick
import Tarnwick.Ui

// The bar's title as a menu button: the text and a down chevron that open the page's title menu.
CommonPopupBox {
    id: menuBox

    property string title
    property list<CommonPopupMenuItem> menuItems
    property bool small: false
    property int role: AppTextStyle.PageTitle
    // The room the bar leaves the title.
    property real maxWidth: 0

    width: Math.min(menuButton.implicitWidth, maxWidth)
    height: menuButton.implicitHeight
    placement: PopupPlacement.OverAnchorStart
    popup: Component {
        CommonPopupMenu {
            items: menuBox.menuItems // qmllint disable compiler
        }
    }

    ButtonBase {
        id: menuButton
        objectName: "scaffoldTitleMenu"
        width: menuBox.width
        implicitWidth: menuLabel.implicitWidth + chevron.width + row.spacing + 8
        implicitHeight: Math.max(menuLabel.implicitHeight, 32)
        padding: 0
        Accessible.role: Accessible.ButtonMenu
        Accessible.name: menuBox.title
        onClicked: menuBox.open()

        background: Item {}
        // A plain child rather than the content item, so its parts can be named.
        contentItem: null
        Row {
            id: row
            anchors.fill: parent
            spacing: menuBox.small ? 2 : 4
            AppText {
                id: menuLabel
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, menuButton.width - chevron.width - row.spacing)
                role: menuBox.role
                emphasized: true
                text: menuBox.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            GlyphIcon {
                id: chevron
                anchors.verticalCenter: parent.verticalCenter
                name: "chevronDown"
                size: menuBox.small ? 16 : 20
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
