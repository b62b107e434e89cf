import QtQuick
import Tarnwick.Ui

// The one pressable surface: a button filled in the next surface level up (primary when selected
// with the selected fill, error colours in the error look), with a focus outline only for focus
// that came from keys or remote navigation. Its content sees the raised level.
ButtonBase {
    id: root

    property bool displayOnly: false
    property bool entrance: false
    // Arrow right steps into the card's first focusable control, else to the next control.
    property bool arrowKeyEntry: false
    property bool selected: false
    property bool selectedFill: false
    property bool errorLook: false
    property real radius: 16
    // Set by the remote-focus adapter: every focus shows the outline.
    property bool remoteMode: false
    readonly property bool showsFocusOutline: activeFocus && (visualFocus || remoteMode)
    readonly property color backgroundColor: errorLook ? Theme.colors.errorContainer
        : selected && selectedFill ? Theme.colors.primary
        : Theme.colors.surfaceColor(root.SurfaceScope.level)
    readonly property color foregroundColor: errorLook ? Theme.colors.onErrorContainer
        : selected && selectedFill ? Theme.colors.onPrimary : Theme.colors.onSurfaceVariant
    readonly property color iconColor: errorLook ? Theme.colors.onErrorContainer
        : selected && selectedFill ? Theme.colors.onPrimary : Theme.colors.primary
    default property alias content: holder.data

    SurfaceScope.raised: true
    padding: 0
    focusPolicy: displayOnly ? Qt.NoFocus : Qt.StrongFocus
    hoverEnabled: !displayOnly
    implicitWidth: leftPadding + rightPadding + holder.childrenRect.width
    implicitHeight: topPadding + bottomPadding + holder.childrenRect.height

    Accessible.selectable: true
    Accessible.selected: root.selected

    // The card's action: a display-only card keeps its colours but takes no presses.
    signal activated()
    onClicked: if (!displayOnly) root.activated()

    Keys.onRightPressed: event => {
        if (!root.arrowKeyEntry) {
            event.accepted = false;
            return;
        }
        const next = root.nextItemInFocusChain(true);
        if (next && next !== root) next.forceActiveFocus(Qt.TabFocusReason);
        else event.accepted = false;
    }

    background: Item {
        RoundedShape {
            anchors.fill: parent
            radius: root.radius
            color: root.backgroundColor
            mirrored: root.LayoutMirroring.enabled
        }
        RoundedShape {
            anchors.fill: parent
            radius: root.radius
            color: root.foregroundColor
            opacity: root.displayOnly ? 0 : root.pressed ? 0.1 : root.hovered ? 0.08 : 0
            mirrored: root.LayoutMirroring.enabled
        }
        RoundedShape {
            anchors.fill: parent
            radius: root.radius
            borderWidth: root.showsFocusOutline ? 2 : 0
            borderColor: root.errorLook ? Theme.colors.error : Theme.colors.primary
            borderAlign: -1
            mirrored: root.LayoutMirroring.enabled
        }
    }
    // Declared here, not inside contentItem: a named object inside a deferred property would be
    // built at once anyway.
    Item {
        id: holder
    }
    contentItem: holder

    // The optional entrance: the card fades and grows into place once.
    property real enterProgress: 1
    readonly property real enterEased: enterCurve.progress(enterProgress)
    opacity: entrance ? FeedbackRules.fadeScaleOpacity(enterEased) : 1
    scale: entrance ? FeedbackRules.fadeScaleScale(enterEased) : 1
    EasingSampler {
        id: enterCurve
        curve: EasingSampler.EaseInOut
    }
    NumberAnimation {
        id: enterAnimation
        target: root
        property: "enterProgress"
        from: 0
        to: 1
        duration: 300
    }
    Component.onCompleted: {
        if (entrance && !LayoutContext.disableAnimations) {
            enterProgress = 0;
            enterAnimation.start();
        }
    }
}
