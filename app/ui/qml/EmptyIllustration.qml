import QtQuick
import Tarnwick.Ui

// The empty state's picture, entering once over 900 ms by one of three choreographies. The
// entrance is skipped (the finished pose drawn at once) when animations are off or the page is
// still arriving.
Item {
    id: root

    property int illustration: NullStatusIllustration.Data
    property real size: 160
    // Set by a page whose own transition is still running.
    property bool skipEntrance: false
    readonly property alias entrance: paint.entrance
    readonly property alias progress: paint.progress

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    IllustrationPaint {
        id: paint
        anchors.centerIn: parent
        width: root.size
        height: root.size
        illustration: root.illustration
        colors: Theme.colors
    }
    NumberAnimation {
        id: entrance
        target: paint
        property: "progress"
        from: 0
        to: 1
        duration: 900
    }
    Component.onCompleted: {
        if (!LayoutContext.disableAnimations && !skipEntrance) entrance.start();
    }
}
