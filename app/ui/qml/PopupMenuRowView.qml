import QtQuick
import Tarnwick.Ui

// One menu row: icon, label over an optional subtitle, and a chevron (sub-items) or a check mark.
// It takes focus and acts from the keyboard; presses reach it through the menu's press area.
FocusScope {
    id: row

    required property CommonPopupMenuItem item
    required property int index
    required property int levelIndex
    required property PopupMenuController controller
    property bool highlighted: false
    property bool hovered: false
    // The header row's chevron turn; −1 for an item row.
    property real chevronTurns: -1

    readonly property bool acts: index === -1
                                 || (item.enabled && (item.hasChildren || item.hasAction()))
    readonly property bool hasTrailing: item.hasChildren || item.checked
    // The item can go before the row while a closed menu is torn down. A row that does not act
    // draws its content at 30 %; the level sets the row's own opacity to hide the row that
    // opened the sub-menu above it.
    readonly property color foreground: dimmed(item && item.destructive ? Theme.colors.error
                                                                        : Theme.colors.onSurface)
    function dimmed(c: color): color {
        return acts ? c : Qt.rgba(c.r, c.g, c.b, c.a * 0.3)
    }
    // Read from the item, not from `visible`: an item's `visible` turns false while the menu is
    // hidden, and the width would then feed back into the popup's size.
    readonly property bool hasIcon: !!item && typeof item.icon === "string" && item.icon !== ""
    readonly property bool hasSubtitle: !!item && item.subtitle !== ""
    readonly property real leftPad: 12
    readonly property real rightPad: hasTrailing ? 8 : 12

    PopupMenuRow.index: index
    PopupMenuRow.level: levelIndex
    implicitWidth: leftPad + (hasIcon ? 32 : 0) + Math.max(label.implicitWidth,
        hasSubtitle ? subtitle.implicitWidth : 0) + (hasTrailing ? 24 : 0) + rightPad
    implicitHeight: 24 + texts.implicitHeight
    height: implicitHeight
    // A row turned off takes no press, hover or focus, and reads as disabled.
    enabled: acts
    activeFocusOnTab: acts

    Accessible.role: Accessible.MenuItem
    Accessible.name: item.label
    Accessible.description: item.subtitle
    Accessible.checkable: item.checked
    Accessible.checked: item.checked
    Accessible.focusable: acts
    Accessible.onPressAction: if (ModalGate.reaches(row)) row.controller.activate(row.index, row)

    Keys.onReturnPressed: controller.activate(index, row)
    Keys.onEnterPressed: controller.activate(index, row)
    Keys.onSpacePressed: controller.activate(index, row)
    Keys.onDownPressed: nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
    Keys.onUpPressed: nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)

    RoundedShape {
        anchors.fill: parent
        radius: 16
        mirrored: row.LayoutMirroring.enabled
        color: row.highlighted ? Qt.rgba(row.foreground.r, row.foreground.g, row.foreground.b, 0.1)
             : row.hovered ? (row.item.destructive
                              ? Qt.rgba(Theme.colors.error.r, Theme.colors.error.g,
                                        Theme.colors.error.b, 0.1)
                              : Qt.rgba(row.foreground.r, row.foreground.g, row.foreground.b, 0.05))
             : "transparent"
        borderColor: row.activeFocus ? Theme.colors.primary : "transparent"
        borderWidth: row.activeFocus ? 2 : 0
    }

    GlyphIcon {
        id: glyph
        visible: row.hasIcon
        name: row.hasIcon ? row.item.icon : ""
        size: 20
        color: row.foreground
        anchors.left: parent.left
        anchors.leftMargin: row.leftPad
        anchors.verticalCenter: parent.verticalCenter
    }

    Column {
        id: texts
        anchors.left: parent.left
        anchors.leftMargin: row.leftPad + (row.hasIcon ? 32 : 0)
        anchors.right: parent.right
        anchors.rightMargin: row.rightPad + (row.hasTrailing ? 24 : 0)
        anchors.verticalCenter: parent.verticalCenter

        AppText {
            id: label
            width: parent.width
            role: AppTextStyle.Subheadline
            color: row.foreground
            text: row.item.label
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        AppText {
            id: subtitle
            visible: row.hasSubtitle
            width: parent.width
            role: AppTextStyle.Footnote
            color: row.dimmed(Theme.colors.onSurfaceVariant)
            text: row.item.subtitle
            elide: Text.ElideRight
            wrapMode: Text.Wrap
            maximumLineCount: 2
        }
    }

    GlyphIcon {
        visible: row.hasTrailing
        objectName: row.item.hasChildren ? "menuRowChevron" : "menuRowCheck"
        // The chevron points to the line's end and turns down toward the items below it.
        name: row.item.hasChildren ? "chevronForward" : "check"
        rotation: (row.LayoutMirroring.enabled ? -360 : 360) * Math.max(row.chevronTurns, 0)
        size: 16
        color: row.foreground
        anchors.right: parent.right
        anchors.rightMargin: row.rightPad
        anchors.verticalCenter: parent.verticalCenter
    }
}
