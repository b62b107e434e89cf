import QtQuick
import Tarnwick.Ui

// A list row. Inside a group (an ItemPositionProvider above it) it is a card whose corners follow
// its place in the group, with the hairline under it; outside one it is a plain tile.
RowSeparator {
    id: root

    property int action: ListAction.Plain
    property string title
    property string subtitle
    // The title's own family ("": the theme's), as a font list draws each name in its face.
    property string titleFamily: ""
    property color titleColor: error ? Theme.colors.onErrorContainer : Theme.colors.onSurface
    // Icon slots: the leading icon and the trailing control (replacing the chevron of next and
    // open rows).
    property Component leading
    property Component trailing
    property bool error: false
    property bool selected: false
    // The row's list is in sort mode: the card keeps its colours but does not react.
    property bool sorting: false
    // A toggle row's value; without onToggled handlers it is inert (see toggleEnabled).
    property bool checked: false
    property bool toggleEnabled: true
    // False for a row that only shows something: no tap, no Tab stop, and read as text, not as a
    // button that does nothing.
    property bool interactive: true
    property real minVerticalPadding: 10
    property real horizontalTitleGap: 16
    property real minTileHeight: 56
    // The most lines each text wraps to before it is cut with an ellipsis (a row of fixed height
    // keeps both to one).
    property int titleLines: 2
    property int subtitleLines: 3
    // Drawn in place of the subtitle's text when set: a row whose subtitle is code of its own.
    property Component subtitleContent: null
    // Drawn instead of the title line (a title with its chips); the title still names the row.
    property Component titleContent: null
    // Inside a sortable list: the row's index there and the list (its trailing gives way to
    // the sort handle in sort mode).
    property int sortIndex: -1
    property var sortList: null
    readonly property int position: ItemPositionProvider.position
    readonly property bool grouped: position !== ItemPosition.None
    readonly property bool dragProxy: ProxyDecoratorProvider.isProxy
    readonly property bool tappable: interactive && !sorting && !dragProxy
        && (action !== ListAction.Toggle || toggleEnabled)
    readonly property bool hovered: touch.containsMouse
    // From the row's focused state, which a row with inputs of its own (a form row) widens to
    // focus anywhere inside it.
    readonly property bool keyFocusShown: root.focused && (FocusMovedByKey.moved || root.remote)
    // The dragged copy rounds every corner as it lifts.
    readonly property real liftRadius: 24 * ProxyDecoratorProvider.lift
    readonly property real topRadius: Math.max(ListRules.topRadius(position),
                                               dragProxy ? liftRadius : 0)
    readonly property real bottomRadius: Math.max(ListRules.bottomRadius(position),
                                                  dragProxy ? liftRadius : 0)
    readonly property real paddingStart: ListRules.paddingStart(action)
    readonly property real paddingEnd: ListRules.paddingEnd(action)

    signal tapped()
    signal toggled(bool value)

    function activate() {
        if (!root.tappable)
            return
        if (root.action === ListAction.Toggle)
            root.toggled(!root.checked)
        root.tapped()
    }

    width: parent ? parent.width : implicitWidth
    implicitWidth: 320
    // The texts' column sums the title and the subtitle when it lays them out; reading the
    // texts' own heights here made a text whose layout was pending run this binding again.
    implicitHeight: Math.max(root.grouped ? 56 : root.minTileHeight,
        ListRules.tileHeight(texts.implicitHeight, 0,
            root.grouped ? 10 : root.minVerticalPadding))

    separated: grouped ? ListRules.separated(position, dragProxy) : false
    emphasized: root.error
    pressed: touch.pressed && root.tappable
    focused: root.activeFocus
    startMarker: titleText
    color: Theme.theme.divider
    mirrored: root.LayoutMirroring.enabled
    activeFocusOnTab: root.tappable
    SurfaceScope.raised: root.grouped

    Accessible.role: !root.interactive ? Accessible.StaticText
                     : root.action === ListAction.Toggle ? Accessible.CheckBox : Accessible.Button
    Accessible.name: root.title
    Accessible.description: root.subtitle
    Accessible.checkable: root.action === ListAction.Toggle
    Accessible.checked: root.checked
    Accessible.selected: root.selected
    Accessible.onPressAction: if (ModalGate.reaches(root)) root.activate()

    Keys.onPressed: event => {
        if (event.key === Qt.Key_Space || event.key === Qt.Key_Return
                || event.key === Qt.Key_Enter || event.key === Qt.Key_Select) {
            if (!event.isAutoRepeat)
                root.activate()
            event.accepted = true
        }
    }

    RoundedShape {
        id: card
        anchors.fill: parent
        visible: root.grouped
        topLeftRadius: root.topRadius
        topRightRadius: root.topRadius
        bottomLeftRadius: root.bottomRadius
        bottomRightRadius: root.bottomRadius
        color: root.error ? Theme.colors.errorContainer
                          : Theme.colors.surfaceColor(root.SurfaceScope.level)
        mirrored: root.LayoutMirroring.enabled
    }
    RoundedShape {
        // The pressed and hovered tint over the card (a clear shape draws nothing).
        anchors.fill: parent
        topLeftRadius: root.topRadius
        topRightRadius: root.topRadius
        bottomLeftRadius: root.bottomRadius
        bottomRightRadius: root.bottomRadius
        color: Theme.colors.withOpacity(root.error ? Theme.colors.onErrorContainer
                                                   : Theme.colors.onSurface,
            root.pressed ? 0.1 : root.hovered && root.tappable ? 0.04 : 0)
        mirrored: root.LayoutMirroring.enabled
    }
    RoundedShape {
        // Keyboard focus: 2 wide inside the shape, only after a key or in remote mode.
        anchors.fill: parent
        visible: root.keyFocusShown
        topLeftRadius: root.topRadius
        topRightRadius: root.topRadius
        bottomLeftRadius: root.bottomRadius
        bottomRightRadius: root.bottomRadius
        color: "transparent"
        borderColor: root.error ? Theme.colors.error : Theme.colors.primary
        borderWidth: 2
        borderAlign: -1
        mirrored: root.LayoutMirroring.enabled
    }

    MouseArea {
        id: touch
        anchors.fill: parent
        hoverEnabled: true
        enabled: root.tappable
        cursorShape: root.tappable ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: root.activate()
    }

    Loader {
        id: leadingSlot
        anchors.left: parent.left
        anchors.leftMargin: root.paddingStart
        anchors.verticalCenter: parent.verticalCenter
        sourceComponent: root.leading
        active: root.leading !== null
        enabled: !root.sorting
    }
    Column {
        id: texts
        anchors.left: leadingSlot.active ? leadingSlot.right : parent.left
        anchors.leftMargin: leadingSlot.active ? root.horizontalTitleGap : root.paddingStart
        anchors.right: trailingSlot.left
        anchors.rightMargin: trailingSlot.width > 0 ? root.horizontalTitleGap : 0
        anchors.verticalCenter: parent.verticalCenter
        Loader {
            width: texts.width
            active: root.titleContent !== null
            visible: active
            sourceComponent: root.titleContent
        }
        AppText {
            id: titleText
            visible: root.titleContent === null
            x: root.LayoutMirroring.enabled ? texts.width - width : 0
            // The text's own one-line width, measured apart: the item's implicitWidth moves with
            // the wrap its width causes, and reading it here looped through the row's height.
            width: Math.min(Math.ceil(titleMeasure.implicitWidth), texts.width)
            role: AppTextStyle.Body
            family: root.titleFamily
            text: root.title
            color: root.titleColor
            elide: Text.ElideRight
            maximumLineCount: root.titleLines
            wrapMode: Text.Wrap
            // The row says its title and subtitle itself: each is heard once.
            Accessible.ignored: true
        }
        AppText {
            id: subtitleText
            width: texts.width
            visible: root.subtitle.length > 0 && root.subtitleContent === null
            role: AppTextStyle.Subheadline
            text: root.subtitle
            color: root.error ? Theme.colors.onErrorContainer : Theme.colors.onSurfaceVariant
            elide: Text.ElideRight
            maximumLineCount: root.subtitleLines
            wrapMode: Text.Wrap
            Accessible.ignored: true
        }
        Loader {
            width: texts.width
            active: root.subtitleContent !== null
            visible: active
            sourceComponent: root.subtitleContent
        }
    }
    AppText {
        // The title's unwrapped width from the same text layout as the title's: a font's advance
        // leaves out a last glyph's overhang (the tail of a final Arabic letter), which the layout
        // counts when it decides to wrap.
        id: titleMeasure
        visible: false
        font: titleText.font
        text: root.title
        Accessible.ignored: true
    }
    Loader {
        id: trailingSlot
        anchors.right: parent.right
        anchors.rightMargin: root.paddingEnd
        anchors.verticalCenter: parent.verticalCenter
        sourceComponent: root.sortIndex >= 0 ? sortable : root.ownTrailing
        // From the inputs, not from sourceComponent: the load that a change of `active` starts
        // reports a new sourceComponent, which would feed back into this binding.
        active: root.sortIndex >= 0 || root.ownTrailing !== null
    }
    readonly property Component ownTrailing: root.trailing !== null ? root.trailing
        : ListRules.showsChevron(root.action) ? chevron
        : root.action === ListAction.Toggle ? toggleSwitch : null
    Component {
        // The application's switch; a build without it says so.
        id: toggleSwitch
        Item {
            id: holder
            property Item control: null
            implicitWidth: control ? control.implicitWidth : 0 // qmllint disable compiler
            implicitHeight: control ? control.implicitHeight : 0 // qmllint disable compiler
            Component.onCompleted: { // qmllint disable compiler
                try {
                    holder.control = Qt.createQmlObject("import Tarnwick.Ui\nCommonSwitch {}",
                                                        holder, "ListRowSwitch")
                } catch (e) {
                    console.warn("The switch is not available in this build")
                    return
                }
                const c = holder.control
                if ("value" in c) c.value = Qt.binding(() => root.checked)
                else if ("checked" in c) c.checked = Qt.binding(() => root.checked)
                if ("enabled" in c) c.enabled = Qt.binding(() => root.toggleEnabled && !root.sorting)
                // A screen reader names the switch by its row.
                if ("label" in c) c.label = Qt.binding(() => root.title)
                if (c.toggled) c.toggled.connect(v => root.toggled(v))
            }
        }
    }
    Component {
        id: sortable
        SortableTrailing {
            trailing: root.ownTrailing // qmllint disable compiler
            sorting: root.sorting // qmllint disable compiler
            index: root.sortIndex // qmllint disable compiler
            list: root.sortList // qmllint disable compiler
        }
    }
    Component {
        id: chevron
        DisclosureIndicator {}
    }
}
