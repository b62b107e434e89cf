import QtQuick
import QtQuick.Window
import Tarnwick.Ui

// The card of every alert and small form: a centred title (with an optional trailing control),
// a scrolling body and a row or column of actions. Shown through Popups.showFloatingDialog; an
// action closes it with `close(result)`.
FocusScope {
    id: dialog

    property AlertRoute alertRoute: null
    property string title
    property Component titleTrailing: null
    default property alias content: body.data
    property list<Item> actions
    // Replaces the body's padding (left, top, right, bottom as x, y, width, height) and limits
    // the body to 300 wide.
    property var contentPadding: undefined
    property bool compact: false
    property bool destructive: false

    readonly property real side: compact ? 16 : 30
    readonly property bool padded: contentPadding !== undefined
    // The paddings in force, as contentPadding gives them.
    readonly property rect bodyPadding: padded ? contentPadding : Qt.rect(side, compact ? 16 : 6,
                                                                          side, 20)
    readonly property real bodyLeft: bodyPadding.x
    readonly property real bodyRight: bodyPadding.width
    readonly property real bodyTop: bodyPadding.y
    readonly property real bodyBottom: bodyPadding.height
    readonly property real bodyMaxWidth: padded ? 300 : 348 - 2 * side

    function close(result: var) {
        if (alertRoute) alertRoute.close(result)
    }

    // The last action is the primary one, or the destructive one of a destructive dialog.
    function styleActions() {
        for (var i = 0; i < actions.length; ++i) {
            // The actions are items of any type: an AlertAction has these two.
            if (actions[i].primary === undefined) continue // qmllint disable compiler
            var last = i === actions.length - 1
            actions[i].primary = last && !destructive
            actions[i].destructive = last && destructive
        }
    }
    onActionsChanged: styleActions()
    onDestructiveChanged: styleActions()
    Component.onCompleted: styleActions()

    // The body's widest room plus its padding: 348 for the standard paddings.
    implicitWidth: bodyMaxWidth + bodyLeft + bodyRight
    // The card grows with its body up to the window less a margin, then the body scrolls.
    readonly property real windowRoom: Window.height > 0 ? Window.height - 48 : 480
    readonly property real maxBodyHeight: Math.max(48, windowRoom - titleBox.height - actionsBox.height
                                                       - bodyTop - bodyBottom)
    implicitHeight: card.implicitHeight
    Accessible.role: Accessible.Dialog
    Accessible.name: title

    // On glass: the alert glass with its rim, the shadow kept outside the outline.
    readonly property bool glass: LiquidGlassScope.enabled

    // The whole card gives a little under a press.
    ElasticPress {
        anchors.fill: parent
        pullBeyondEdges: true
        grow: 4
        reach: 3
        reduceMotion: MediaScope.disableAnimations

        MenuCardShadow {
            visible: !dialog.glass
            rect: Qt.rect(0, 0, dialog.width, dialog.height)
            radius: 34
        }
        LiquidGlassShadow {
            visible: dialog.glass
            rect: Qt.rect(0, 0, dialog.width, dialog.height)
            radius: 34
        }
        LiquidGlassPane {
            objectName: "dialogGlass"
            visible: dialog.glass
            anchors.fill: parent
            preset: LiquidGlassPane.Alert
            radius: 34
            mirrored: dialog.LayoutMirroring.enabled
            hasRim: true
            rim: Theme.dark ? Qt.vector4d(0.75, 0.1, 0.03, 0.22)
                            : Qt.vector4d(0.35, 0.22, 0.12, 0.16)
            // Held 7 px beyond the card, so the press's swell keeps one capture.
            hold: Qt.rect(-7, -7, width + 14, height + 14)
        }
        RoundedShape {
            id: card
            anchors.fill: parent
            radius: 34
            mirrored: dialog.LayoutMirroring.enabled
            color: dialog.glass ? "transparent" : Theme.colors.surfaceColor(dialog.SurfaceScope.level)
            implicitHeight: column.implicitHeight

            Column {
                id: column
                width: parent.width

                Item {
                    id: titleBox
                    width: parent.width
                    height: titleLine.height + 21
                    CenteredTitleLayout {
                        id: titleLine
                        x: 30
                        y: 21
                        width: parent.width - 60
                        mirrored: dialog.LayoutMirroring.enabled
                        AppText {
                            role: dialog.compact ? AppTextStyle.Body : AppTextStyle.Headline
                            emphasized: true
                            text: dialog.title
                            wrapMode: Text.Wrap
                            horizontalAlignment: dialog.compact || !trailing.item
                                                 ? Text.AlignHCenter : Text.AlignLeft
                            Accessible.role: Accessible.Heading
                        }
                        Loader {
                            id: trailing
                            sourceComponent: dialog.titleTrailing
                        }
                    }
                }
                Flickable {
                    id: scroller
                    x: dialog.LayoutMirroring.enabled ? dialog.bodyRight : dialog.bodyLeft
                    width: Math.min(parent.width - dialog.bodyLeft - dialog.bodyRight,
                                    dialog.bodyMaxWidth)
                    height: Math.min(body.childrenRect.height, dialog.maxBodyHeight)
                            + dialog.bodyTop + dialog.bodyBottom
                    contentHeight: body.childrenRect.height + dialog.bodyTop + dialog.bodyBottom
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    interactive: contentHeight > height
                    Item {
                        id: body
                        y: dialog.bodyTop
                        width: scroller.width
                        height: childrenRect.height

                        // A child asking for more than the body's width (a message sized to its
                        // text) is held to it, so its text wraps instead of running under the clip.
                        function holdToWidth(child: Item) {
                            child.width = Qt.binding(() => Math.min(child.implicitWidth, body.width))
                        }
                        function fit() {
                            if (width <= 0) return
                            for (var i = 0; i < children.length; ++i) {
                                if (children[i].width > width) holdToWidth(children[i]) // qmllint disable compiler
                            }
                        }
                        property var watched: []
                        function watch() {
                            for (var i = 0; i < children.length; ++i) {
                                if (watched.indexOf(children[i]) >= 0) continue
                                watched.push(children[i])
                                children[i].widthChanged.connect(body, body.fit) // qmllint disable compiler
                            }
                            fit()
                        }
                        onChildrenChanged: watch()
                        onWidthChanged: fit()
                    }
                }
                Item {
                    id: actionsBox
                    visible: dialog.actions.length > 0
                    width: parent.width
                    height: visible ? actionRow.implicitHeight + 16 : 0
                    AlertActionsLayout {
                        id: actionRow
                        x: 16
                        width: parent.width - 32
                        mirrored: dialog.LayoutMirroring.enabled
                        data: Array.from(dialog.actions)
                    }
                }
            }
        }
        LiquidGlassRimLine {
            visible: dialog.glass
            rect: Qt.rect(0, 0, dialog.width, dialog.height)
            radius: 34
            rim: Theme.dark ? Qt.vector4d(0.75, 0.1, 0.03, 0.22)
                            : Qt.vector4d(0.35, 0.22, 0.12, 0.16)
        }
    }
}
