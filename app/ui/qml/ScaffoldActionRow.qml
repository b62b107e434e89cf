pragma ComponentBehavior: Bound
import QtQuick
import Tarnwick.Ui

// The bar's action area: the search button joined with the first kept action, the other kept
// actions, the selection buttons, the page's ready-made controls and the overflow button; in sort
// mode only the selected sort button.
Row {
    id: row

    required property CommonScaffoldState controller
    // The page's actions, selection buttons, menu rows and ready-made controls.
    required property ScaffoldActions inputs
    property bool searchInBar: false
    property bool sortable: false
    property IconButtonData primaryAction: null
    property IconButtonData confirmation: null
    // Fades as a sheet covers the page.
    property real coverFade: 1

    readonly property real extent: ScaffoldRules.barExtent
    readonly property bool sortMode: controller.sortMode
    // While the search is in the bar, the first entry fades with the search button and the
    // others with the other actions.
    readonly property bool searchOpen: searchInBar && (controller.searching || controller.running)
    readonly property real firstOpacity: (searchInBar ? controller.lead : 1) * coverFade
    readonly property real otherOpacity: (searchInBar ? controller.actions : 1) * coverFade
    readonly property Item swellItem: layout.head !== null ? first : null
    // Set by the grouped buttons while they are made.
    property Item leadItem: null

    spacing: 8

    ScaffoldActionLayout {
        id: layout
        controller: row.controller
        searchAction: searchAction
        sortAction: sortAction
        searchInBar: row.searchInBar
        sortable: row.sortable
        primaryAction: row.primaryAction
        confirmation: row.confirmation
        inputs: row.inputs
    }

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
        property: "swellItem"
        value: row.swellItem
    }
    Binding {
        target: row.controller
        property: "leadItem"
        value: row.leadItem
    }
    Binding {
        target: row.controller
        property: "swellWidth"
        value: (layout.grouped ? 2 : 1) * row.extent
    }
    Binding {
        target: row.controller
        property: "swellCollapse"
        value: layout.grouped ? row.extent : 0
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

    // The first entry: the joined pair or the lone button, made only while shown; the search
    // swells from here.
    Row {
        id: first
        visible: layout.head !== null
        opacity: row.firstOpacity
        enabled: !row.searchOpen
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

        Repeater {
            model: layout.head !== null && !layout.grouped ? 1 : 0
            delegate: ElasticPress {
                id: lonePress
                readonly property IconButtonData entry: layout.head
                // A loading or inert action does not swell.
                reduceMotion: MediaScope.disableAnimations || !entry || entry.isLoading
                              || !entry.actionable
                implicitWidth: lone.implicitWidth
                implicitHeight: lone.implicitHeight
                AppBarActionButton {
                    id: lone
                    objectName: layout.headIsSearch ? "scaffoldSearch" : ""
                    barAction: lonePress.entry
                    // The search glyph fades with the motion while the search grows out of it.
                    glyphOpacity: layout.headIsSearch && row.searchInBar ? row.controller.glyph : 1
                }
            }
        }

        Repeater {
            model: layout.grouped ? 1 : 0
            delegate: TonalButtonGroup {
                id: pair
                // Where the search button sits when it has not left: measured for the search
                // origin.
                readonly property Item leadMark: layout.headIsSearch ? mark : null
                Binding {
                    target: row
                    property: "leadItem"
                    value: pair.leadMark
                }
                size: TonalButtonSize.Bar

                Item {
                    id: lead
                    width: layout.headIsSearch
                           ? row.extent * (1 - (row.searchInBar ? row.controller.travel : 0))
                           : headButton.implicitWidth
                    height: headButton.implicitHeight
                    clip: layout.headIsSearch && row.controller.travel > 0
                    Item {
                        id: mark
                        // Anchored on the side of its neighbour, so its place stays put while
                        // the button leaves.
                        x: pair.LayoutMirroring.enabled ? 0 : lead.width - width
                        width: row.extent
                        height: lead.height
                        AppBarActionButton {
                            id: headButton
                            objectName: layout.headIsSearch ? "scaffoldSearch" : ""
                            anchors.centerIn: parent
                            barAction: layout.head
                            opacity: layout.headIsSearch && row.searchInBar ? row.controller.glyph
                                                                           : 1
                        }
                    }
                }
                AppBarActionButton {
                    barAction: layout.second
                }
            }
        }
    }

    Repeater {
        model: layout.rest
        delegate: ElasticPress {
            id: restPress
            // Null while the page tears its actions down ahead of this row: read nothing else then.
            required property IconButtonData modelData
            visible: !row.sortMode
            opacity: row.otherOpacity
            reduceMotion: modelData === null || MediaScope.disableAnimations || modelData.isLoading
                          || !modelData.actionable
            implicitWidth: restButton.implicitWidth
            implicitHeight: restButton.implicitHeight
            AppBarActionButton {
                id: restButton
                enabled: restPress.modelData !== null && restPress.modelData.actionable
                         && !row.searchOpen
                barAction: restPress.modelData
            }
        }
    }

    // The selection buttons: the first two joined.
    TonalButtonGroup {
        visible: !row.sortMode && layout.hasSelectionPair
        opacity: row.otherOpacity
        enabled: !row.searchOpen
        size: TonalButtonSize.Bar
        Repeater {
            model: layout.selectionPair
            delegate: AppBarActionButton {
                required property IconButtonData modelData
                barAction: modelData
            }
        }
    }
    Repeater {
        model: layout.selectionRest
        delegate: ElasticPress {
            id: selectionPress
            required property IconButtonData modelData
            opacity: row.otherOpacity
            enabled: !row.searchOpen
            reduceMotion: modelData === null || MediaScope.disableAnimations
                          || modelData.isLoading || !modelData.actionable
            implicitWidth: selectionButton.implicitWidth
            implicitHeight: selectionButton.implicitHeight
            AppBarActionButton {
                id: selectionButton
                barAction: selectionPress.modelData
            }
        }
    }

    Repeater {
        model: layout.widgets
        delegate: ElasticPress {
            id: widgetPress
            required property Component modelData
            opacity: row.otherOpacity
            enabled: !row.searchOpen
            reduceMotion: MediaScope.disableAnimations
            implicitWidth: widget.implicitWidth
            implicitHeight: widget.implicitHeight
            Loader {
                id: widget
                sourceComponent: widgetPress.modelData
            }
        }
    }

    // Loaded by file name at the first folded entry: the menu's files stay out of the frames of
    // pages without one.
    Loader {
        readonly property bool shown: !row.sortMode && layout.hasMenu
        active: shown || status === Loader.Ready
        visible: shown
        opacity: row.otherOpacity
        enabled: !row.searchOpen
        Component.onCompleted: setSource("ScaffoldOverflowButton.qml",
                                         { items: Qt.binding(() => layout.menu) })
    }
}
