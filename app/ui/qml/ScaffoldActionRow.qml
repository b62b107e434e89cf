import QtQuick
import Tarnwick.Ui

// The bar's action area: the search button joined with the first kept action, the other kept
// actions, the selection buttons, the page's ready-made controls and the overflow button; in sort
// mode only the selected sort button.
Row {
    id: row

    required property CommonScaffoldState controller
    property bool searchInBar: false
    property bool sortable: false
    property IconButtonData primaryAction: null
    property var actions: []
    property var selectionActions: []
    property var actionWidgets: []
    property var menuItems: []
    property IconButtonData confirmation: null
    // Fades as a sheet covers the page.
    property real coverFade: 1

    readonly property real extent: ScaffoldRules.barExtent
    readonly property bool sortMode: controller.sortMode
    readonly property var pageActions: (sortable ? [sortAction] : []).concat(actions)
    readonly property var folded: sortMode
        ? ({ bar: [], menu: [] })
        : controller.fold(searchInBar, pageActions,
                          ScaffoldRules.selectionSlots(selectionActions.length)
                          + actionWidgets.length,
                          primaryAction, confirmation, menuItems)
    readonly property var buttons: sortMode ? [] : (searchInBar ? [searchAction] : []).concat(folded.bar)
    readonly property bool grouped: buttons.length >= 2
    readonly property var restButtons: buttons.slice(grouped ? 2 : (buttons.length > 0 ? 1 : 0))
    // While the search is in the bar, the first entry fades with the search button and the
    // others with the other actions.
    readonly property bool searchOpen: searchInBar && (controller.searching || controller.running)
    readonly property real firstOpacity: (searchInBar ? controller.lead : 1) * coverFade
    readonly property real otherOpacity: (searchInBar ? controller.actions : 1) * coverFade
    readonly property Item swellItem: first.item as Item
    // Set by the grouped buttons while they are loaded.
    property Item leadItem: null

    spacing: 8

    IconButtonData {
        id: searchAction
        glyph: "search"
        tooltip: Texts.search
        onPressed: row.controller.enterSearch()
    }
    IconButtonData {
        id: sortAction
        glyph: "sort"
        tooltip: Texts.sort
        isSelected: row.sortMode
        onPressed: row.controller.toggleSortMode()
    }

    Binding {
        target: row.controller
        property: "swellWidth"
        value: (row.grouped ? 2 : 1) * row.extent
    }
    Binding {
        target: row.controller
        property: "swellCollapse"
        value: row.grouped ? row.extent : 0
    }

    // The search glyph fades with the motion while the search grows out of its button.
    Component {
        id: searchGlyph
        GlyphIcon {
            name: "search"
            size: ScaffoldRules.barIconSize
            color: Theme.colors.onSurface
            fill: 1
            opacity: row.searchInBar ? row.controller.glyph : 1
        }
    }

    // The sort button alone, selected, while sorting.
    ElasticPress {
        visible: row.sortMode && row.sortable
        reduceMotion: MediaScope.disableAnimations
        implicitWidth: sortButton.implicitWidth
        implicitHeight: sortButton.implicitHeight
        AppBarActionButton {
            id: sortButton
            objectName: "scaffoldSort"
            barAction: sortAction
        }
    }

    // The first entry: the joined pair or the lone button; the search swells from here.
    Loader {
        id: first
        active: row.buttons.length > 0
        visible: active
        opacity: row.firstOpacity
        enabled: !row.searchOpen
        sourceComponent: row.grouped ? pairComponent : loneComponent
        transform: [
            Scale {
                origin.x: first.width / 2
                origin.y: first.height / 2
                xScale: row.searchInBar ? row.controller.swellScale : 1
                yScale: xScale
            },
            Translate {
                x: row.searchInBar ? row.controller.swellShift : 0
            }
        ]
    }

    Component {
        id: loneComponent
        ElasticPress {
            id: lonePress
            readonly property IconButtonData entry: row.buttons.length > 0 ? row.buttons[0] : null
            // A loading or inert action does not swell.
            reduceMotion: MediaScope.disableAnimations || !entry || entry.isLoading || !entry.actionable
            implicitWidth: lone.implicitWidth
            implicitHeight: lone.implicitHeight
            AppBarActionButton {
                id: lone
                objectName: lonePress.entry === searchAction ? "scaffoldSearch" : ""
                barAction: lonePress.entry
                iconItem: lonePress.entry === searchAction ? searchGlyph : null
            }
        }
    }

    Component {
        id: pairComponent
        TonalButtonGroup {
            id: pair
            readonly property IconButtonData head: row.buttons.length > 0 ? row.buttons[0] : null
            readonly property bool headIsSearch: head === searchAction
            // Where the search button sits when it has not left: measured for the search origin.
            readonly property Item leadMark: headIsSearch ? mark : null
            Binding {
                target: row
                property: "leadItem"
                value: pair.leadMark
            }
            size: TonalButtonSize.Bar

            Item {
                id: lead
                width: pair.headIsSearch ? row.extent * (1 - (row.searchInBar ? row.controller.travel : 0))
                                         : headButton.implicitWidth
                height: headButton.implicitHeight
                clip: pair.headIsSearch && row.controller.travel > 0
                Item {
                    id: mark
                    // Anchored on the side of its neighbour, so its place stays put while the
                    // button leaves.
                    x: pair.LayoutMirroring.enabled ? 0 : lead.width - width
                    width: row.extent
                    height: lead.height
                    AppBarActionButton {
                        id: headButton
                        objectName: pair.headIsSearch ? "scaffoldSearch" : ""
                        anchors.centerIn: parent
                        barAction: pair.head
                        opacity: pair.headIsSearch && row.searchInBar ? row.controller.glyph : 1
                    }
                }
            }
            AppBarActionButton {
                barAction: row.buttons.length > 1 ? row.buttons[1] : null
            }
        }
    }

    Repeater {
        model: row.restButtons
        delegate: ElasticPress {
            required property var modelData
            visible: !row.sortMode
            opacity: row.otherOpacity
            reduceMotion: MediaScope.disableAnimations || modelData.isLoading || !modelData.actionable
            implicitWidth: restButton.implicitWidth
            implicitHeight: restButton.implicitHeight
            AppBarActionButton {
                id: restButton
                enabled: !row.searchOpen && modelData.actionable
                barAction: modelData
            }
        }
    }

    // The selection buttons: the first two joined.
    TonalButtonGroup {
        visible: !row.sortMode && row.selectionActions.length >= 2
        opacity: row.otherOpacity
        enabled: !row.searchOpen
        size: TonalButtonSize.Bar
        Repeater {
            model: row.selectionActions.length >= 2 ? row.selectionActions.slice(0, 2) : []
            delegate: AppBarActionButton {
                required property var modelData
                barAction: modelData
            }
        }
    }
    Repeater {
        model: row.sortMode ? [] : row.selectionActions.slice(row.selectionActions.length >= 2 ? 2 : 0)
        delegate: ElasticPress {
            required property var modelData
            opacity: row.otherOpacity
            enabled: !row.searchOpen
            reduceMotion: MediaScope.disableAnimations || modelData.isLoading || !modelData.actionable
            implicitWidth: selectionButton.implicitWidth
            implicitHeight: selectionButton.implicitHeight
            AppBarActionButton {
                id: selectionButton
                barAction: modelData
            }
        }
    }

    Repeater {
        model: row.sortMode ? [] : row.actionWidgets
        delegate: ElasticPress {
            required property var modelData
            opacity: row.otherOpacity
            enabled: !row.searchOpen
            reduceMotion: MediaScope.disableAnimations
            implicitWidth: widget.implicitWidth
            implicitHeight: widget.implicitHeight
            Loader {
                id: widget
                sourceComponent: modelData
            }
        }
    }

    // Loaded by file name at the first folded entry: the menu's files stay out of the frames of
    // pages without one.
    Loader {
        readonly property bool shown: !row.sortMode && row.folded.menu.length > 0
        active: shown || status === Loader.Ready
        visible: shown
        opacity: row.otherOpacity
        enabled: !row.searchOpen
        Component.onCompleted: setSource("ScaffoldOverflowButton.qml",
                                         { items: Qt.binding(() => row.folded.menu) })
    }
}
