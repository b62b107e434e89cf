import QtQuick
import QtQuick.Layouts
import Tarnwick.Ui

// One labelled row of a form: the title at the start (at most two lines, with a tooltip when
// cut), the value or input at the end, an optional EntryButton in front; `error` marks the
// faulty row. Place it in a ListSection so that its corners follow its place in the group.
Item {
    id: root

    property string title
    // The title's look, for rows that stand out (an add row, a destructive one); an error row's
    // title keeps its error colour.
    property int titleRole: AppTextStyle.Body
    property bool titleEmphasized: false
    property color titleColor: Theme.colors.onSurface
    property Component leading: null
    property Component value: null
    property bool error: false
    readonly property bool hasValue: value !== null
    // The colour of icons inside the value.
    readonly property color valueIconColor: error ? Theme.colors.onErrorContainer
        : Theme.colors.withOpacity(Theme.colors.onSurface, 0.6)
    readonly property real valueIconSize: 16 * LayoutContext.adaptiveScale
    readonly property real contentWidth: Math.max(0, width - card.paddingStart - card.paddingEnd)
    // With a value the title keeps to half of the row after the 16 gap.
    readonly property real titleLimit: hasValue ? Math.max(0, (contentWidth - 16) / 2)
                                                : contentWidth
    readonly property Item titleItem: titleLabel
    readonly property Item valueItem: valueLoader.item as Item

    // Set where a tap on the row does something (`tap` is handled): only then is the row itself
    // a Tab stop, so Tab goes straight to an input row's field.
    property bool tappable: false
    signal tap()

    width: parent ? parent.width : implicitWidth
    implicitWidth: 320
    implicitHeight: Math.max(56, line.implicitHeight + 20)
    activeFocusOnTab: false

    ListRow {
        id: card
        anchors.fill: parent
        title: ""
        error: root.error
        horizontalTitleGap: 0
        // The row is focused while its input is: the ring and the lines around it follow.
        focused: card.activeFocus || line.activeFocus
        // The hairline starts where the title does, on either side.
        startMarker: lineStart
        Accessible.name: root.title
        // A row that only holds its input is no button: the input, named by the title, is
        // what a screen reader meets.
        Accessible.ignored: !card.activeFocusOnTab
        activeFocusOnTab: root.tappable && card.tappable
        onTapped: root.tap()
    }

    // Scopes the row's own controls, so that focus anywhere among them is the row's focus.
    FocusScope {
        id: line
        x: card.paddingStart
        width: root.contentWidth
        height: parent.height
        implicitHeight: Math.max(leadingSlot.implicitHeight, titleLabel.implicitHeight,
                                 root.hasValue ? 56 : 0)

        Loader {
            id: leadingSlot
            anchors.verticalCenter: parent.verticalCenter
            x: root.LayoutMirroring.enabled ? line.width - width : 0
            sourceComponent: root.leading
            active: root.leading !== null
        }
        // From the title's start to the row's end: the hairline starts under the title.
        Item {
            id: lineStart
            x: root.LayoutMirroring.enabled ? 0 : titleLabel.start
            width: Math.max(0, line.width - titleLabel.start)
        }
        TooltipText {
            id: titleLabel
            readonly property real start: leadingSlot.active
                ? leadingSlot.width + (root.hasValue ? 0 : 10) : 0
            anchors.verticalCenter: parent.verticalCenter
            x: root.LayoutMirroring.enabled ? line.width - start - width : start
            width: Math.max(0, Math.min(implicitWidth, root.titleLimit - start))
            role: root.titleRole
            emphasized: root.titleEmphasized
            color: root.error ? Theme.colors.onErrorContainer : root.titleColor
            text: root.title
            maximumLineCount: 2
            wrapMode: Text.Wrap
        }
        Item {
            id: valueBox
            readonly property real start: titleLabel.start + titleLabel.width + 16
            visible: root.hasValue
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, line.width - start)
            height: 56
            x: root.LayoutMirroring.enabled ? 0 : line.width - width
            // The value keeps its own size at the end of the room after the title (a switch, a
            // chevron, a small button); an input that asks for it (Layout.fillWidth) takes the
            // whole room.
            Loader {
                id: valueLoader
                readonly property Item control: item as Item
                readonly property bool fills: control !== null && control.Layout.fillWidth
                anchors.verticalCenter: parent.verticalCenter
                width: fills ? valueBox.width : Math.min(implicitWidth, valueBox.width)
                height: fills ? valueBox.height : Math.min(implicitHeight, valueBox.height)
                x: root.LayoutMirroring.enabled ? 0 : valueBox.width - width
                sourceComponent: root.value
                active: root.hasValue
                // An input is named by the row's title.
                // The caller's component is not ours to type: its item is set by name.
                onLoaded: if ("label" in item) item.label = Qt.binding(() => root.title) // qmllint disable compiler
            }
        }
    }
}
