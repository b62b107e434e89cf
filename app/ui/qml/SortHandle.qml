import QtQuick
import Tarnwick.Ui

// The drag handle of a row in sort mode; also the keyboard way to reorder: select or Space picks
// the row up, up and down move it one place, select, Space or Escape put it down.
Item {
    id: root

    property int index: 0
    // The sortable list: its model moves the row (moveItem) and knows the count.
    property SortableList list: null
    property bool lifted: false
    // The list's own property: the compiler cannot tell it is not shadowed (see SortableRow).
    readonly property int count: list !== null ? list.rowModel.count : 0 // qmllint disable compiler

    objectName: "sortHandle"
    implicitWidth: 48
    implicitHeight: 48
    activeFocusOnTab: true
    onActiveFocusChanged: if (!activeFocus) lifted = false

    Accessible.role: Accessible.Button
    Accessible.name: Texts.sort
    Accessible.focusable: true

    Keys.onPressed: event => root.handleKey(event, false)
    Keys.onReleased: event => root.handleKey(event, true)

    // 6.4's compiler knows no type for a key event.
    function handleKey(event, release) { // qmllint disable compiler
        const o = SortRules.handleKey(event.key, release, event.isAutoRepeat, root.lifted, // qmllint disable compiler
                                      root.index, root.count)
        // Moving hands the focus to the row and back, which would put the row down: lift after.
        if (o.moveTo >= 0 && root.list)
            root.list.moveRow(root.index, o.moveTo, root)
        root.lifted = o.lifted
        event.accepted = o.handled
    }

    Rectangle {
        anchors.centerIn: parent
        width: 40
        height: 40
        radius: 20
        color: Theme.colors.withOpacity(Theme.colors.onSurface,
            root.lifted ? 0.16 : root.activeFocus ? 0.12 : 0)
        Behavior on color {
            ColorAnimation { duration: root.MotionScope.brief }
        }
    }
    GlyphIcon {
        anchors.centerIn: parent
        name: "handle"
        size: 24
        color: root.lifted ? Theme.colors.primary : Theme.colors.onSurfaceVariant
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.OpenHandCursor
        acceptedButtons: Qt.NoButton
    }
}
