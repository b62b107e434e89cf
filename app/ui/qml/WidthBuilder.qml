import QtQuick
import Tarnwick.Ui

// Builds its child once and hands it the available width, so a box whose height animates never
// rebuilds or relays the child's width; a new width (or a new component) reaches the child.
// The child gets `availableWidth` when it declares one; the builder is as tall as the child.
Item {
    id: root

    property Component sourceComponent
    readonly property Item item: built.item as Item
    // Changes only with the width, never with the height.
    readonly property real availableWidth: width

    implicitHeight: item ? item.implicitHeight : 0 // qmllint disable compiler

    Loader {
        id: built
        width: root.availableWidth
        sourceComponent: root.sourceComponent
        onLoaded: {
            if (item.hasOwnProperty("availableWidth"))
                item.availableWidth = Qt.binding(() => root.availableWidth); // qmllint disable compiler
        }
    }
}
