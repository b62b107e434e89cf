import QtQuick
import Tarnwick.Ui

// The popup menu: a card of rows; a row with sub-items opens a further card over this one. Rows
// are picked by a tap, by press-drag-release, or by a press carried in from the anchor.
FocusScope {
    id: menuRoot

    default property list<CommonPopupMenuItem> items
    readonly property alias controller: menuController
    readonly property real rowExtent: 24 + Theme.theme.font(AppTextStyle.Subheadline, false,
                                                            MediaScope.textScale).pixelSize
    // Seven and a half rows, or less where the window leaves less room: the rows scroll inside
    // the card instead of running past it.
    readonly property real fitHeight: menuController.route ? menuController.route.maxHeight : 0
    readonly property real rootMaxHeight: fitHeight > 0 ? Math.min(rowExtent * 7.5 + 16, fitHeight)
                                                        : rowExtent * 7.5 + 16

    implicitWidth: menuController.contentSize.width
    implicitHeight: menuController.contentSize.height
    Accessible.role: Accessible.PopupMenu

    // Escape folds the top sub-menu first; only the root level closes the popup.
    Keys.onEscapePressed: function (event) {
        event.accepted = menuController.levelCount > 1
        if (event.accepted) menuController.pop()
    }

    // The card squishes under a press and leans after a pointer dragged beyond its edges, while
    // no platter shows under it.
    ElasticPress {
        id: squish
        anchors.fill: parent
        pullBeyondEdges: true
        grow: 16
        reduceMotion: MediaScope.disableAnimations || menuController.platterShows

        Item {
            id: stack
            anchors.fill: parent
            clip: false

            Repeater {
                model: menuController.levels
                // Not bound to this file: 6.4 then sets the level's controller only after
                // the level's rows have read it.
                delegate: PopupMenuLevel {
                    id: levelCard
                    controller: menuController // qmllint disable compiler
                    maxHeight: menuRoot.rootMaxHeight // qmllint disable compiler
                    anchors.right: parent ? parent.right : undefined
                    y: levelCard.level.top
                }
            }
        }

        PopupMenuController {
            id: menuController
            anchors.fill: parent
            items: Array.from(menuRoot.items)
            z: 10
        }
    }
}
