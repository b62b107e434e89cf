pragma ComponentBehavior: Bound
import QtQuick
import Tarnwick.Ui

// The search over the bar: a pill that grows out of the search button into the field, with the
// page's search actions beside it and, on a compact bar, a cancel button after it. Everything is
// placed from the search motion's frame; closed and at rest it draws nothing.
Item {
    id: searchLayer

    required property CommonScaffoldState controller
    property var searchActions: []
    property var selectionActions: []
    readonly property alias field: field
    readonly property alias pill: pill
    readonly property real extent: ScaffoldRules.barExtent
    readonly property bool compact: controller.compact
    readonly property bool glass: LiquidGlassScope.enabled
    readonly property int trailingCount: layout.trailingCount
    // The blur of the blur-in needs a shader: the software renderer fades alone.
    readonly property bool blurs: GraphicsInfo.api !== GraphicsInfo.Software
                                  && GraphicsInfo.api !== GraphicsInfo.Unknown
    function blurring(amount: real): bool { return searchLayer.blurs && amount > 0 && amount < 1 }

    visible: controller.layerShown
    opacity: controller.overBar
    // Closed, it lets every press through to the bar.
    enabled: controller.searching

    // The search's own actions fold as the bar's do; a compact bar's cancel takes the search's
    // place. They stay while sorting.
    ScaffoldActionLayout {
        id: layout
        controller: searchLayer.controller
        followsSortMode: false
        searchInBar: searchLayer.compact
        actions: searchLayer.searchActions
        selectionActions: searchLayer.selectionActions
    }

    Binding {
        target: searchLayer.controller
        property: "fieldItem"
        value: pill
    }
    Binding {
        target: searchLayer.controller
        property: "trailingWidth"
        value: searchLayer.trailingCount * searchLayer.extent + Math.max(0, searchLayer.trailingCount - 1) * 8
    }

    // The pill.
    Item {
        id: pill
        objectName: "scaffoldSearchPill"
        x: searchLayer.controller.pillRect.x
        y: searchLayer.controller.pillRect.y
        width: searchLayer.controller.pillRect.width
        height: searchLayer.controller.pillRect.height
        clip: true

        LiquidGlass {
            anchors.fill: parent
            visible: searchLayer.glass
            radius: height / 2
        }
        RoundedShape {
            anchors.fill: parent
            visible: !searchLayer.glass
            radius: 1000
            color: Theme.colors.surfaceColor(searchLayer.SurfaceScope.raisedLevel)
        }

        SearchField {
            id: field
            objectName: "scaffoldSearchField"
            // Laid out at the open width, so the text never reflows while the pill grows.
            x: searchLayer.LayoutMirroring.enabled ? pill.width - width : 0
            width: searchLayer.controller.fieldHome.width
            height: pill.height
            fieldHeight: pill.height
            opacity: searchLayer.controller.field
            layer.enabled: searchLayer.blurring(searchLayer.controller.field)
            layer.effect: BlurInEffect { amount: searchLayer.controller.field }
            onQueryChanged: query => searchLayer.controller.editSearchText(query)
            onActiveFocusChanged: if (!activeFocus) searchLayer.controller.fieldFocusLost()
            // Escape leaves the search before it can reach the page's Back.
            Keys.onShortcutOverride: event => event.accepted = event.key === Qt.Key_Escape
            Keys.onEscapePressed: searchLayer.controller.exitLayer()
        }
        GlyphIcon {
            anchors.centerIn: parent
            visible: searchLayer.controller.fieldGlyph > 0
            opacity: searchLayer.controller.fieldGlyph
            layer.enabled: searchLayer.blurring(searchLayer.controller.fieldGlyph)
            layer.effect: BlurInEffect { amount: searchLayer.controller.fieldGlyph }
            name: "search"
            size: ScaffoldRules.barIconSize
            color: Theme.colors.onSurface
        }
    }

    // The controls beside the field, drawn at their open place and carried by the pill's edge.
    Row {
        id: trailing
        readonly property rect home: searchLayer.controller.trailingHome
        readonly property rect now: searchLayer.controller.trailingRect
        x: home.x
        y: home.y
        width: home.width
        height: home.height
        spacing: 8
        visible: searchLayer.trailingCount > 0
        opacity: searchLayer.controller.sides
        layer.enabled: searchLayer.blurring(searchLayer.controller.sides)
        layer.effect: BlurInEffect { amount: searchLayer.controller.sides }
        transform: [
            Scale {
                xScale: trailing.home.width > 0 ? trailing.now.width / trailing.home.width : 0
                yScale: xScale
            },
            Translate {
                x: trailing.now.x - trailing.home.x
                y: trailing.now.y - trailing.home.y
            }
        ]

        Repeater {
            model: layout.trailing
            delegate: AppBarActionButton {
                required property IconButtonData modelData
                // A press here must not take focus from the field.
                focusPolicy: Qt.TabFocus
                barAction: modelData
            }
        }
        ScaffoldOverflowButton {
            visible: layout.hasMenu
            items: Array.from(layout.menu)
        }
    }

    AppBarActionButton {
        id: cancel
        objectName: "scaffoldSearchCancel"
        readonly property rect home: searchLayer.controller.cancelHome
        readonly property rect now: searchLayer.controller.cancelRect
        visible: searchLayer.compact
        x: home.x
        y: home.y
        width: home.width
        height: home.height
        focusPolicy: Qt.TabFocus
        opacity: searchLayer.controller.sides
        layer.enabled: searchLayer.blurring(searchLayer.controller.sides)
        layer.effect: BlurInEffect { amount: searchLayer.controller.sides }
        barAction: cancelAction
        transform: [
            Scale {
                xScale: cancel.home.width > 0 ? cancel.now.width / cancel.home.width : 0
                yScale: xScale
            },
            Translate {
                x: cancel.now.x - cancel.home.x
                y: cancel.now.y - cancel.home.y
            }
        ]
    }
    IconButtonData {
        id: cancelAction
        glyph: "cross"
        tooltip: Texts.cancel
        onPressed: searchLayer.controller.exitLayer()
    }

    Connections {
        target: searchLayer.controller
        function onSearchTextChanged() {
            if (field.text !== searchLayer.controller.searchText) field.text = searchLayer.controller.searchText
        }
        // The docked field takes the requests while the search is docked.
        function onFocusRequested(selectAll: bool) {
            if (searchLayer.controller.docked) return
            field.forceActiveFocus()
            if (selectAll) field.selectAll()
        }
        function onUnfocusRequested() { field.focus = false }
    }
}
