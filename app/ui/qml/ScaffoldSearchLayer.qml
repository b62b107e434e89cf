pragma ComponentBehavior: Bound
import QtQuick
import Tarnwick.Ui

// The search over the bar: a pill that grows out of the search button into the field, with the
// page's search actions beside it and, on a compact bar, a cancel button after it, all panes of
// one goo surface. Everything is placed from the search motion's frame; closed and at rest it
// draws nothing.
Item {
    id: searchLayer

    required property CommonScaffoldState controller
    // The page's search actions and selection buttons.
    required property ScaffoldActions inputs
    readonly property alias field: field
    readonly property alias pill: pill
    readonly property alias surface: goo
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
        source: ScaffoldActionLayout.Search
        searchInBar: searchLayer.compact
        inputs: searchLayer.inputs
    }

    Binding {
        target: searchLayer.controller
        property: "fieldItem"
        value: fieldPress
    }
    Binding {
        target: searchLayer.controller
        property: "trailingWidth"
        value: searchLayer.trailingCount * searchLayer.extent + Math.max(0, searchLayer.trailingCount - 1) * 8
    }

    // One merged surface: the pill and the bar buttons beside it are its panes, so they melt
    // into each other as they part and meet.
    GooSurface {
        id: goo
        objectName: "scaffoldSearchSurface"
        anchors.fill: parent
        glass: searchLayer.glass
        glassPreset: LiquidGlassPane.Regular
        fill: Theme.colors.surfaceColor(searchLayer.SurfaceScope.raisedLevel)
        TonalButtonTheme.size: TonalButtonSize.Bar

        ElasticPress {
            id: fieldPress
            x: searchLayer.controller.pillRect.x
            y: searchLayer.controller.pillRect.y
            width: searchLayer.controller.pillRect.width
            height: searchLayer.controller.pillRect.height
            reduceMotion: MediaScope.disableAnimations

            Item {
                id: pill
                objectName: "scaffoldSearchPill"
                anchors.fill: parent
                clip: true

                GooPane {
                    anchors.fill: parent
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
        }

        // The controls beside the field, laid out at their open place and carried by the pill's
        // edge: placed and scaled from the frame as items, so the surface redraws their panes
        // as they move.
        Item {
            id: trailingPlace
            readonly property rect home: searchLayer.controller.trailingHome
            readonly property rect now: searchLayer.controller.trailingRect
            x: now.x
            y: now.y
            width: now.width
            height: now.height
            visible: searchLayer.trailingCount > 0

            Row {
                id: trailing
                width: trailingPlace.home.width
                height: trailingPlace.home.height
                spacing: 8
                transformOrigin: Item.TopLeft
                scale: trailingPlace.home.width > 0 ? trailingPlace.now.width / trailingPlace.home.width
                                                    : 0
                opacity: searchLayer.controller.sides
                layer.enabled: searchLayer.blurring(searchLayer.controller.sides)
                layer.effect: BlurInEffect { amount: searchLayer.controller.sides }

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
        }

        Item {
            id: cancelPlace
            readonly property rect home: searchLayer.controller.cancelHome
            readonly property rect now: searchLayer.controller.cancelRect
            x: now.x
            y: now.y
            width: now.width
            height: now.height
            visible: searchLayer.compact

            AppBarActionButton {
                id: cancel
                objectName: "scaffoldSearchCancel"
                width: cancelPlace.home.width
                height: cancelPlace.home.height
                transformOrigin: Item.TopLeft
                scale: cancelPlace.home.width > 0 ? cancelPlace.now.width / cancelPlace.home.width : 0
                focusPolicy: Qt.TabFocus
                opacity: searchLayer.controller.sides
                layer.enabled: searchLayer.blurring(searchLayer.controller.sides)
                layer.effect: BlurInEffect { amount: searchLayer.controller.sides }
                barAction: cancelAction
            }
        }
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
