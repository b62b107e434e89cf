import QtQuick
import Tarnwick.Ui

// One level of a popup menu on its own card; a level covered by a sub-menu steps back, dims and
// folds the sub-menu when its visible part is tapped.
Item {
    id: levelView

    required property int index
    required property PopupMenuController controller
    // The tallest the root level may stand before its rows scroll.
    required property real maxHeight
    readonly property PopupMenuLevelData level: levelData
    readonly property int depth: controller.levelCount - 1 - index
    readonly property bool onTop: depth === 0
    readonly property bool isSub: levelData.hasStep
    readonly property real u: Math.max(0, Math.min(1, controller.unfold))
    readonly property real grow: onTop && isSub ? Math.min(1, u / 0.3) : 1
    readonly property real c: onTop ? 0 : (depth - 1) + u
    readonly property real shadowStrength: onTop ? (isSub ? u : 1) : Math.max(1 - c / 3, 1 / 6)
    readonly property real rowOffset: above.valid ? above.stepTop - levelData.top : 0
    readonly property int hiddenRow: above.valid ? above.stepIndex : -3
    readonly property real minW: levelData.startWidth
                                 + (levelData.minWidth - levelData.startWidth) * grow
    readonly property real maxW: levelData.startWidth
                                 + (levelData.maxWidth - levelData.startWidth) * grow
    readonly property bool glass: LiquidGlassScope.enabled
    readonly property vector4d rim: Theme.dark ? Qt.vector4d(0.27, 0.1, 0.02, 0.22)
                                               : Qt.vector4d(0.25, 0.15, 0.09, 0.16)
    readonly property color fill: Theme.colors.surfaceColor(Theme.dark ? SurfaceLevel.Block
                                                                       : SurfaceLevel.Card)

    width: Math.max(minW, Math.min(maxW, content.naturalWidth + 16))
    height: isSub ? content.implicitHeight + 16
                  : Math.min(content.implicitHeight + 16, maxHeight)
    opacity: !onTop && controller.platterShows ? 0 : 1
    onWidthChanged: if (controller) controller.reportLevelSize(index, levelData.top, width, height)
    onHeightChanged: if (controller) controller.reportLevelSize(index, levelData.top, width, height)
    Component.onCompleted: {
        controller.setLevelCard(index, card)
        controller.reportLevelSize(index, levelData.top, width, height)
    }

    PopupMenuLevelData {
        id: levelData
        controller: levelView.controller
        index: levelView.index
    }
    // The level over this one, while there is one.
    PopupMenuLevelData {
        id: above
        controller: levelView.controller
        index: levelView.index + 1
    }

    transform: Scale {
        origin.x: levelView.LayoutMirroring.enabled ? 0 : levelView.width
        origin.y: levelView.rowOffset
        xScale: Math.max(1 - 0.05 * levelView.c, 0)
        yScale: xScale
    }

    PopupMenuCard {
        id: card
        anchors.fill: parent
        progress: levelView.onTop && levelView.isSub ? levelView.controller.unfold : 1
        hasOrigin: levelView.onTop && levelView.isSub
        originTop: levelData.stepTop - levelData.top
        originHeight: levelData.stepHeight

        MenuCardShadow {
            rect: card.cardRect
            radius: card.radius
            opacity: levelView.shadowStrength
            visible: !levelView.glass && !levelView.controller.platterShows
        }
        RoundedShape {
            x: card.cardRect.x
            y: card.cardRect.y
            width: card.cardRect.width
            height: card.cardRect.height
            radius: card.radius
            color: levelView.fill
            visible: !levelView.glass && !levelView.controller.platterShows
        }
        // On glass: the menu glass with its rim, held over the whole box while it unfolds, and
        // its shadow kept outside the outline.
        LiquidGlassShadow {
            rect: card.cardRect
            radius: card.radius
            strength: levelView.shadowStrength
            visible: levelView.glass && !levelView.controller.platterShows
        }
        LiquidGlassPane {
            objectName: "menuGlass"
            x: card.cardRect.x
            y: card.cardRect.y
            width: card.cardRect.width
            height: card.cardRect.height
            visible: levelView.glass && !levelView.controller.platterShows
            preset: LiquidGlassPane.Menu
            radius: card.radius
            mirrored: levelView.LayoutMirroring.enabled
            hold: Qt.rect(-x, -y, card.width, card.height)
            hasRim: true
            rim: levelView.rim
        }
        // Presses on the card's padding stay on the card; a covered card folds the sub-menu.
        MouseArea {
            anchors.fill: parent
            onClicked: if (!levelView.onTop) levelView.controller.pop()
        }
        Flickable {
            id: scroller
            x: card.cardRect.x
            y: card.cardRect.y
            width: card.cardRect.width
            height: card.cardRect.height
            clip: true
            contentWidth: width
            contentHeight: content.implicitHeight + 16
            boundsBehavior: Flickable.StopAtBounds
            interactive: levelView.onTop && contentHeight > height

            PopupMenuContent {
                id: content
                x: 8
                y: 8
                width: scroller.width - 16
                level: levelData
                levelIndex: levelView.index
                onTop: levelView.onTop
                hiddenRow: levelView.hiddenRow
                controller: levelView.controller
                itemsOpacity: levelView.onTop && levelView.isSub
                              ? Math.max(0, Math.min(1, (levelView.controller.unfold - 0.05) / 0.35))
                              : 1
            }
        }
        RoundedShape {
            x: card.cardRect.x
            y: card.cardRect.y
            width: card.cardRect.width
            height: card.cardRect.height
            radius: card.radius
            color: Qt.rgba(Theme.colors.surface.r, Theme.colors.surface.g, Theme.colors.surface.b,
                           Math.min(0.2 * levelView.c, 0.4))
            visible: levelView.c > 0
        }
        LiquidGlassRimLine {
            rect: card.cardRect
            radius: card.radius
            rim: levelView.rim
            visible: levelView.glass && !levelView.controller.platterShows
        }
    }

    // The first ticked row of the root level shows 6/13 of the way down after the first frame.
    Timer {
        interval: 0
        running: levelView.index === 0 && content.checkedRow !== null
        onTriggered: scroller.contentY = levelView.controller.revealOffset(
            content.checkedRow.y + 8, content.checkedRow.height, scroller.height,
            scroller.contentHeight)
    }
}
