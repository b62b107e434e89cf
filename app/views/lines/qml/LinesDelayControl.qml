import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Shared

// A line's delay: a spinner while it is being tested, else a control that tests it, showing the
// gauge glyph until a delay is known and then the delay in its colour.
Item {
    id: root

    property LineDelayWatch watch
    property real glyphSize: 18
    // Compact rows: no padding around the spinner.
    property bool plain: false

    implicitWidth: watch && watch.testing ? (plain ? 20 : 44) : content.implicitWidth + (plain ? 0 : 16)
    implicitHeight: Math.max(20, content.implicitHeight)
    Accessible.role: Accessible.Button
    Accessible.name: Texts.delayTest
    Accessible.onPressAction: if (root.watch && ModalGate.reaches(root)) root.watch.test()

    CommonCircleLoading {
        objectName: "delayTesting"
        anchors.centerIn: parent
        visible: root.watch && root.watch.testing
        size: 20
    }
    Item {
        id: content
        anchors.centerIn: parent
        visible: !(root.watch && root.watch.testing)
        implicitWidth: known ? label.implicitWidth : root.glyphSize
        implicitHeight: known ? label.implicitHeight : root.glyphSize
        width: implicitWidth
        height: implicitHeight
        readonly property bool known: root.watch !== null && root.watch.known
        GlyphIcon {
            visible: !content.known
            anchors.centerIn: parent
            name: "homeGauge"
            size: root.glyphSize
            color: Theme.colors.onSurfaceVariant
        }
        AppText {
            id: label
            objectName: "delayText"
            visible: content.known
            anchors.centerIn: parent
            role: AppTextStyle.Footnote
            emphasized: true
            text: root.watch ? root.watch.text : ""
            color: root.watch && root.watch.known ? Theme.colors.delayColor(root.watch.delay)
                                                  : Theme.colors.onSurfaceVariant
        }
    }
    MouseArea {
        anchors.fill: parent
        anchors.margins: -6
        enabled: root.watch !== null && !root.watch.testing
        cursorShape: Qt.PointingHandCursor
        onClicked: root.watch.test()
    }
}
