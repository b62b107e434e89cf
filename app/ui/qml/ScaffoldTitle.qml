import QtQuick
import Tarnwick.Ui

// The bar's title: the page's own title item, its text, or with menu items a title-menu button
// (the text and a down chevron) that opens them.
Item {
    id: root

    property string title
    property Component titleItem: null
    property list<CommonPopupMenuItem> menuItems
    property bool small: false
    property bool centred: false

    readonly property int role: small ? AppTextStyle.Headline : AppTextStyle.PageTitle
    // Where a piece of `w` starts: centred, or at the start edge (the right in right-to-left).
    function startX(w: real): real {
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

    // Loaded by file name once the page has title menu items: the menu's files stay out of
    // the frames of pages without one.
    Loader {
        readonly property bool shown: root.titleItem === null && root.menuItems.length > 0
        active: shown || status === Loader.Ready
        visible: shown
        anchors.verticalCenter: parent.verticalCenter
        x: root.startX(width)
        Component.onCompleted: setSource("ScaffoldTitleMenu.qml", {
            title: Qt.binding(() => root.title),
            menuItems: Qt.binding(() => root.menuItems),
            small: Qt.binding(() => root.small),
            role: Qt.binding(() => root.role),
            maxWidth: Qt.binding(() => root.width)
        })
    }
}
