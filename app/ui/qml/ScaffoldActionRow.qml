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
                          ScaffoldRules.selectionSlots(selectionActions.length) // qmllint disable compiler
                          + actionWidgets.length,
                          primaryAction, confirmation, menuItems)
    readonly property var buttons: sortMode ? [] : (searchInBar ? [searchAction] : []).concat(folded.bar) // qmllint disable compiler
    readonly property bool grouped: buttons.length >= 2 // qmllint disable compiler
    readonly property var restButtons: buttons.slice(grouped ? 2 : (buttons.length > 0 ? 1 : 0)) // qmllint disable compiler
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
            opacity: row.searchInBar ? row.controller.glyph : 1 // qmllint disable compiler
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
        active: row.buttons.length > 0 // qmllint disable compiler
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
            readonly property IconButtonData entry: row.buttons.length > 0 ? row.buttons[0] : null // qmllint disable compiler
            // A loading or inert action does not swell.
            reduceMotion: MediaScope.disableAnimations || !entry || entry.isLoading || !entry.actionable
            implicitWidth: lone.implicitWidth
            implicitHeight: lone.implicitHeight
            AppBarActionButton {
                id: lone
                objectName: lonePress.entry === searchAction ? "scaffoldSearch" : "" // qmllint disable compiler
                barAction: lonePress.entry
                iconItem: lonePress.entry === searchAction ? searchGlyph : null // qmllint disable compiler
            }
        }
    }

    Component {
        id: pairComponent
        TonalButtonGroup {
            id: pair
            readonly property IconButtonData head: row.buttons.length > 0 ? row.buttons[0] : null // qmllint disable compiler
            readonly property bool headIsSearch: head === searchAction // qmllint disable compiler
            // Where the search button sits when it has not left: measured for the search origin.
            readonly property Item leadMark: headIsSearch ? mark : null
            Binding {
                target: row // qmllint disable compiler
                property: "leadItem"
                value: pair.leadMark
            }
            size: TonalButtonSize.Bar

            Item {
                id: lead
                width: pair.headIsSearch ? row.extent * (1 - (row.searchInBar ? row.controller.travel : 0)) // qmllint disable compiler
                                         : headButton.implicitWidth
                height: headButton.implicitHeight
                clip: pair.headIsSearch && row.controller.travel > 0 // qmllint disable compiler
                Item {
                    id: mark
                    // Anchored on the side of its neighbour, so its place stays put while the
                    // button leaves.
                    x: pair.LayoutMirroring.enabled ? 0 : lead.width - width
                    width: row.extent // qmllint disable compiler
                    height: lead.height
                    AppBarActionButton {
                        id: headButton
                        objectName: pair.headIsSearch ? "scaffoldSearch" : ""
                        anchors.centerIn: parent
                        barAction: pair.head
                        opacity: pair.headIsSearch && row.searchInBar ? row.controller.glyph : 1 // qmllint disable compiler
                    }
                }
            }
            AppBarActionButton {
                barAction: row.buttons.length > 1 ? row.buttons[1] : null // qmllint disable compiler
            }
        }
    }

    Repeater {
        model: row.restButtons
        delegate: ElasticPress {
            required property var modelData
            visible: !row.sortMode // qmllint disable compiler
            opacity: row.otherOpacity // qmllint disable compiler
            reduceMotion: MediaScope.disableAnimations || modelData.isLoading || !modelData.actionable // qmllint disable compiler
            implicitWidth: restButton.implicitWidth
            implicitHeight: restButton.implicitHeight
            AppBarActionButton {
                id: restButton
                enabled: !row.searchOpen && modelData.actionable // qmllint disable compiler
                barAction: modelData // qmllint disable compiler
            }
        }
    }

    // The selection buttons: the first two joined.
    TonalButtonGroup {
        visible: !row.sortMode && row.selectionActions.length >= 2 // qmllint disable compiler
        opacity: row.otherOpacity
        enabled: !row.searchOpen
        size: TonalButtonSize.Bar
        Repeater {
            model: row.selectionActions.length >= 2 ? row.selectionActions.slice(0, 2) : [] // qmllint disable compiler
            delegate: AppBarActionButton {
                required property var modelData
                barAction: modelData
            }
        }
    }
    Repeater {
        model: row.sortMode ? [] : row.selectionActions.slice(row.selectionActions.length >= 2 ? 2 : 0) // qmllint disable compiler
        delegate: ElasticPress {
            required property var modelData
            opacity: row.otherOpacity // qmllint disable compiler
            enabled: !row.searchOpen // qmllint disable compiler
            reduceMotion: MediaScope.disableAnimations || modelData.isLoading || !modelData.actionable // qmllint disable compiler
            implicitWidth: selectionButton.implicitWidth
            implicitHeight: selectionButton.implicitHeight
            AppBarActionButton {
                id: selectionButton
                barAction: modelData // qmllint disable compiler
            }
        }
    }

    Repeater {
        model: row.sortMode ? [] : row.actionWidgets
        delegate: ElasticPress {
            required property var modelData
            opacity: row.otherOpacity // qmllint disable compiler
            enabled: !row.searchOpen // qmllint disable compiler
            reduceMotion: MediaScope.disableAnimations
            implicitWidth: widget.implicitWidth
            implicitHeight: widget.implicitHeight
            Loader {
                id: widget
                sourceComponent: modelData // qmllint disable compiler
            }
        }
    }

    // Loaded by file name at the first folded entry: the menu's files stay out of the frames of
    // pages without one.
    Loader {
        readonly property bool shown: !row.sortMode && row.folded.menu.length > 0 // qmllint disable compiler
        active: shown || status === Loader.Ready
        visible: shown
        opacity: row.otherOpacity
        enabled: !row.searchOpen
        Component.onCompleted: setSource("ScaffoldOverflowButton.qml",
                                         { items: Qt.binding(() => row.folded.menu) })
    }
}
