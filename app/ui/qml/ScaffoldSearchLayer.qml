import QtQuick
import Tarnwick.Ui

// The search over the bar: a pill that grows out of the search button into the field, with the
// page's search actions beside it and, on a compact bar, a cancel button after it. Everything is
// placed from the search motion's frame; closed and at rest it draws nothing.
Item {
    id: layer

    required property CommonScaffoldState controller
    property var searchActions: []
    property var selectionActions: []
    readonly property alias field: field
    readonly property alias pill: pill
    readonly property real extent: ScaffoldRules.barExtent
    readonly property bool compact: controller.compact
    readonly property bool glass: LiquidGlassScope.enabled
    readonly property var folded: controller.fold(compact, searchActions,
                                                  ScaffoldRules.selectionSlots(selectionActions.length),
                                                  null, null, [])
    readonly property var trailingButtons: selectionActions.concat(folded.bar)
    readonly property int trailingCount: trailingButtons.length + (folded.menu.length > 0 ? 1 : 0)
    // The blur of the blur-in needs a shader: the software renderer fades alone.
    readonly property bool blurs: GraphicsInfo.api !== GraphicsInfo.Software
                                  && GraphicsInfo.api !== GraphicsInfo.Unknown
    function blurring(amount) { return layer.blurs && amount > 0 && amount < 1 }

    visible: controller.layerShown
    opacity: controller.overBar
    // Closed, it lets every press through to the bar.
    enabled: controller.searching

    Binding {
        target: layer.controller
        property: "trailingWidth"
        value: layer.trailingCount * layer.extent + Math.max(0, layer.trailingCount - 1) * 8
    }

    // The pill.
    Item {
        id: pill
        objectName: "scaffoldSearchPill"
        x: layer.controller.pillRect.x
        y: layer.controller.pillRect.y
        width: layer.controller.pillRect.width
        height: layer.controller.pillRect.height
        clip: true

        LiquidGlass {
            anchors.fill: parent
            visible: layer.glass
            radius: height / 2
        }
        RoundedShape {
            anchors.fill: parent
            visible: !layer.glass
            radius: 1000
            color: Theme.colors.surfaceColor(layer.SurfaceScope.raisedLevel)
        }

        SearchField {
            id: field
            objectName: "scaffoldSearchField"
            // Laid out at the open width, so the text never reflows while the pill grows.
            x: layer.LayoutMirroring.enabled ? pill.width - width : 0
            width: layer.controller.fieldHome.width
            height: pill.height
            fieldHeight: pill.height
            opacity: layer.controller.field
            layer.enabled: layer.blurring(layer.controller.field)
            layer.effect: BlurInEffect { amount: layer.controller.field }
            onQueryChanged: query => layer.controller.editSearchText(query)
            onActiveFocusChanged: if (!activeFocus) layer.controller.fieldFocusLost()
            // Escape leaves the search before it can reach the page's Back.
            Keys.onShortcutOverride: event => event.accepted = event.key === Qt.Key_Escape
            Keys.onEscapePressed: layer.controller.exitLayer()
        }
        GlyphIcon {
            anchors.centerIn: parent
            visible: layer.controller.fieldGlyph > 0
            opacity: layer.controller.fieldGlyph
            layer.enabled: layer.blurring(layer.controller.fieldGlyph)
            layer.effect: BlurInEffect { amount: layer.controller.fieldGlyph }
            name: "search"
            size: ScaffoldRules.barIconSize
            color: Theme.colors.onSurface
        }
    }

    // The controls beside the field, drawn at their open place and carried by the pill's edge.
    Row {
        id: trailing
        readonly property rect home: layer.controller.trailingHome
        readonly property rect now: layer.controller.trailingRect
        x: home.x
        y: home.y
        width: home.width
        height: home.height
        spacing: 8
        visible: layer.trailingCount > 0
        opacity: layer.controller.sides
        layer.enabled: layer.blurring(layer.controller.sides)
        layer.effect: BlurInEffect { amount: layer.controller.sides }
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
            model: layer.trailingButtons
            delegate: AppBarActionButton {
                required property var modelData
                // A press here must not take focus from the field.
                focusPolicy: Qt.TabFocus
                barAction: modelData
            }
        }
        ScaffoldOverflowButton {
            visible: layer.folded.menu.length > 0
            items: layer.folded.menu
        }
    }

    AppBarActionButton {
        id: cancel
        objectName: "scaffoldSearchCancel"
        readonly property rect home: layer.controller.cancelHome
        readonly property rect now: layer.controller.cancelRect
        visible: layer.compact
        x: home.x
        y: home.y
        width: home.width
        height: home.height
        focusPolicy: Qt.TabFocus
        opacity: layer.controller.sides
        layer.enabled: layer.blurring(layer.controller.sides)
        layer.effect: BlurInEffect { amount: layer.controller.sides }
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
        onPressed: layer.controller.exitLayer()
    }

    Connections {
        target: layer.controller
        function onSearchTextChanged() {
            if (field.text !== layer.controller.searchText) field.text = layer.controller.searchText
        }
    }
}
