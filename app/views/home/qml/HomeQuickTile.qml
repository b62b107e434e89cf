import QtQuick
import Tarnwick.Ui

// One quick link: a tappable tile on the raised surface with its glyph (and a reply dot when
// `badge` is set) above its label.
Item {
    id: root

    property string glyph
    property string label
    property bool badge: false
    // The widest word of the label at the current text scale: what the tile must hold whole.
    readonly property real longestWord: Math.max(0, ...root.label.split(" ").map( // qmllint disable compiler
                                                     word => metrics.advanceWidth(word)))
    readonly property real sidePadding: 4
    signal activated()

    SurfaceScope.raised: true
    implicitHeight: column.implicitHeight + 24
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.onPressAction: if (ModalGate.reaches(root)) root.activated()
    Keys.onReturnPressed: root.activated()
    Keys.onSpacePressed: root.activated()

    RoundedShape {
        anchors.fill: parent
        radius: 20
        color: Theme.colors.surfaceColor(root.SurfaceScope.level)
        borderColor: Theme.colors.primary
        borderWidth: root.activeFocus ? 2 : 0
        mirrored: root.LayoutMirroring.enabled
    }
    RoundedShape {
        anchors.fill: parent
        radius: 20
        color: Theme.colors.withOpacity(Theme.colors.onSurface,
                                        touch.pressed ? 0.1 : touch.containsMouse ? 0.04 : 0)
        mirrored: root.LayoutMirroring.enabled
    }
    MouseArea {
        id: touch
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.activated()
    }
    FontMetrics {
        id: metrics
        font: labelText.font
    }
    Column {
        id: column
        x: root.sidePadding
        y: 12
        width: root.width - 2 * root.sidePadding
        spacing: 8
        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 26
            height: 26
            GlyphIcon {
                anchors.centerIn: parent
                name: root.glyph
                size: 26
                color: Theme.colors.primary
            }
            Rectangle {
                objectName: "quickBadge"
                visible: root.badge
                width: 8
                height: 8
                radius: 4
                x: parent.width - 4
                y: -2
                color: Theme.colors.error
            }
        }
        AppText {
            id: labelText
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            role: AppTextStyle.Footnote
            text: root.label
            // Breaks between words only, at the size of the other labels; a word too long for
            // the tile is cut with an ellipsis.
            wrapMode: Text.WordWrap
            elide: Text.ElideRight
            maximumLineCount: 2
        }
    }
}
