import QtQuick
import Tarnwick.Ui

// An exit address on one line; "*****" in a monospace face while the user hides addresses.
AppText {
    id: root

    property string address
    property bool hidden: false
    readonly property font base: Theme.theme.font(root.role, root.emphasized, root.textScale)

    font: !hidden ? base
        : base.pixelSize > 0 ? Qt.font({ family: "monospace", pixelSize: base.pixelSize })
        : Qt.font({ family: "monospace", pointSize: base.pointSize })
    text: hidden ? "*****" : address
    elide: Text.ElideRight
    maximumLineCount: 1
    Accessible.name: hidden ? "" : address
}
