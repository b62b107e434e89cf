import QtQuick
import Tarnwick.Ui

// A selectable card of the shop: radius 20; selected, a 2-wide primary border over the primary
// container at 45 %; otherwise a 1-wide outline-variant border over the lowest surface container.
ButtonBase {
    id: root

    property bool selected: false
    property bool tappable: true
    property real horizontalInset: 16
    property real verticalInset: 12
    default property alias content: holder.data
    readonly property bool reduced: MediaScope.disableAnimations

    focusPolicy: tappable ? Qt.StrongFocus : Qt.NoFocus
    hoverEnabled: tappable
    implicitHeight: holder.childrenRect.height + 2 * verticalInset
    Accessible.role: Accessible.Button
    Accessible.checkable: true
    Accessible.checked: root.selected

    background: Rectangle {
        radius: 20
        color: root.selected ? Theme.colors.withOpacity(Theme.colors.primaryContainer, 0.45)
                             : Theme.colors.surfaceContainerLowest
        border.width: root.selected ? 2 : 1
        border.color: root.selected ? Theme.colors.primary : Theme.colors.outlineVariant
        Behavior on color { ColorAnimation { duration: root.reduced ? 0 : 200 } }
        Behavior on border.width { NumberAnimation { duration: root.reduced ? 0 : 200 } }
    }
    Item {
        id: holder
        x: root.horizontalInset
        y: root.verticalInset
        width: root.width - 2 * root.horizontalInset
        height: childrenRect.height
    }
}
