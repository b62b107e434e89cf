import QtQuick
import QtQuick.Window
import Tarnwick.Ui

// The focus scope a page puts around its content. Tab goes on past the page's last control
// instead of wrapping inside it; an arrow key that nothing inside takes moves to the nearest
// control in that direction, first inside the page, then outside it (the bar, the dock).
FocusScope {
    id: page

    function remote() {
        for (let p = page.parent; p; p = p.parent) { // qmllint disable compiler
            if (p instanceof RemoteFocusAdapter)
                return p.remote;
        }
        return false;
    }

    Keys.onPressed: event => {
        const direction = event.key === Qt.Key_Up ? FocusTraversal.Up
                        : event.key === Qt.Key_Down ? FocusTraversal.Down
                        : event.key === Qt.Key_Left ? FocusTraversal.Left
                        : event.key === Qt.Key_Right ? FocusTraversal.Right : -1;
        if (direction < 0 || event.modifiers !== Qt.NoModifier)
            return;
        event.accepted = FocusTraversal.moveFromPage(page.Window.activeFocusItem, direction, page,
                                                     page.remote());
    }
}
