import QtQuick
import Tarnwick.Ui

// A banner's trailing part: its text buttons in a row that wraps, aligned to the end, or a
// spinner in their place while busy.
Item {
    id: root

    property bool busy: false
    // [{text, objectName, run}] in reading order.
    property var actions: []
    property real maxWidth: 480

    implicitWidth: busy ? 20 : Math.min(maxWidth, buttons.implicitWidth)
    implicitHeight: busy ? 20 : buttons.implicitHeight

    CommonCircleLoading {
        objectName: "bannerBusy"
        visible: root.busy
        size: 20
    }
    Flow {
        id: buttons
        visible: !root.busy
        width: root.maxWidth
        x: root.LayoutMirroring.enabled ? 0 : root.width - width
        spacing: 8
        // From the end edge: mirroring turns this to left-to-right under a right-to-left
        // layout, so the buttons keep to the end (left) edge there.
        layoutDirection: Qt.RightToLeft
        Repeater {
            // Laid out from the end edge, so the last listed button sits at the end.
            model: root.actions.slice().reverse()
            delegate: TonalButton {
                required property var modelData
                objectName: modelData.objectName || "" // qmllint disable compiler
                text: modelData.text // qmllint disable compiler
                onClicked: modelData.run()
            }
        }
    }
}
