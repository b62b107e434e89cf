pragma ComponentBehavior: Bound
import QtQuick
import Tarnwick.Ui

// A section with a header line ("title (count)") and a chevron; a collapsible one starts folded
// and folds and unfolds its rows when the header is clicked or activated from the keyboard.
// While it moves it builds at most one screenful of rows, unfolding from the middle out.
Column {
    id: root

    property string title
    property int itemCount: 0
    // The row of index i; gets `index`.
    property Component row
    property bool collapsible: true
    property bool expanded: false
    readonly property bool open: expanded || !collapsible
    // 0 folded, 1 open; ease-out cubic forwards and ease-in cubic back.
    property real progress: open ? 1 : 0
    readonly property real size: sizeCurve.progress(progress)
    readonly property real windowHeight: Window.height > 0 ? Window.height : 900
    readonly property bool moving: progress > 0 && progress < 1

    function toggle() {
        if (root.collapsible)
            root.expanded = !root.expanded
    }

    Behavior on progress {
        NumberAnimation { duration: root.MotionScope.ms(240) }
    }
    EasingSampler {
        id: sizeCurve
        curve: root.open ? EasingSampler.EaseOutCubic : EasingSampler.EaseInCubic
    }

    width: parent ? parent.width : implicitWidth

    Item {
        id: header
        width: root.width
        height: box.height + 12
        activeFocusOnTab: root.collapsible
        Accessible.role: root.collapsible ? Accessible.Button : Accessible.Heading
        Accessible.name: root.title
        Accessible.onPressAction: if (ModalGate.reaches(root)) root.toggle()
        Keys.onPressed: event => {
            if (event.key === Qt.Key_Space || event.key === Qt.Key_Return
                    || event.key === Qt.Key_Enter || event.key === Qt.Key_Select) {
                root.toggle()
                event.accepted = true
            }
        }

        RoundedShape {
            id: box
            x: 8
            y: 12
            width: header.width - 16
            height: line.implicitHeight + 16
            radius: 16
            color: "transparent"
            borderColor: Theme.colors.primary
            borderWidth: root.collapsible && header.activeFocus && FocusMovedByKey.moved ? 2 : 0
            borderAlign: -1
            mirrored: root.LayoutMirroring.enabled
            Row {
                id: line
                x: 8
                y: 8
                width: box.width - 16
                spacing: 8
                Row {
                    width: line.width - chevron.width - 8
                    anchors.verticalCenter: parent.verticalCenter
                    AppText {
                        id: titleText
                        width: Math.min(implicitWidth, parent.width - countText.implicitWidth)
                        role: AppTextStyle.Headline
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        text: root.title
                    }
                    AppText {
                        id: countText
                        role: AppTextStyle.Headline
                        color: Theme.colors.onSurfaceVariant
                        // The space stays on the title's side in either direction.
                        text: root.LayoutMirroring.enabled ? "(" + root.itemCount + ") "
                                                           : " (" + root.itemCount + ")"
                    }
                }
                GlyphIcon {
                    id: chevron
                    anchors.verticalCenter: parent.verticalCenter
                    name: "chevronDown"
                    size: 20
                    color: Theme.colors.onSurfaceVariant
                    rotation: (root.LayoutMirroring.enabled ? 90 : -90) * (1 - root.size)
                }
            }
        }
        MouseArea {
            anchors.fill: parent
            enabled: root.collapsible
            cursorShape: root.collapsible ? Qt.PointingHandCursor : Qt.ArrowCursor
            onClicked: root.toggle()
        }
    }

    // Open at rest: every row.
    Column {
        width: root.width
        visible: root.progress >= 1
        Repeater {
            model: root.progress >= 1 ? root.itemCount : 0
            delegate: Loader {
                required property int index
                width: root.width
                sourceComponent: root.row
                ItemPositionProvider.position: ListRules.positionAt(index, root.itemCount)
                onLoaded: item.index = Qt.binding(() => index) // qmllint disable compiler
            }
        }
    }
    // Moving: one screenful unfolding from under the header.
    Item {
        width: root.width
        height: unfolding.height * root.size
        visible: root.moving
        clip: true
        Column {
            id: unfolding
            width: root.width
            readonly property real visibleCount: UnfoldRules.visibleCount(root.itemCount,
                                                                           root.windowHeight)
            Repeater {
                model: root.moving ? UnfoldRules.unfoldingCount(root.itemCount, root.windowHeight)
                                   : 0
                delegate: Loader {
                    id: unfoldRow
                    required property int index
                    width: root.width
                    sourceComponent: root.row
                    opacity: UnfoldRules.opacityAt(index, unfolding.visibleCount, root.size)
                    transform: Translate {
                        y: UnfoldRules.slideAt(unfoldRow.index, root.size) * unfoldRow.height
                    }
                    ItemPositionProvider.position: ListRules.positionAt(index, root.itemCount)
                    onLoaded: item.index = Qt.binding(() => index) // qmllint disable compiler
                }
            }
        }
    }
}
