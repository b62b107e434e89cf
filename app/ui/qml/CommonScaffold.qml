import QtQuick
import Tarnwick.Ui

// The frame of every page: the body under a floating bar with the leading control (back or
// close), the title (text, own item or title menu), the actions folding into an overflow menu, a
// search that grows out of its button (or docks at the bottom), a loading line, keyword chips
// and, in a form sheet at its root, the foot buttons. The body fills the page and runs under
// the bar; it reads the bar's height from FloatingBarScope.
FocusScope {
    id: scaffold

    // The page content.
    default property alias body: bodyHolder.data
    property string title
    // Replaces the title text (a wordmark, an input field).
    property Component titleItem: null
    // Non-empty turns the title into a menu button.
    property list<CommonPopupMenuItem> titleMenuItems
    property bool isLoading: false
    // The bar's lists live in one typed object that the action row and the search layer follow.
    readonly property ScaffoldActions bar: ScaffoldActions {
        id: barInputs
    }
    // Ready-made controls after the action buttons.
    property alias actionWidgets: barInputs.widgets
    property IconButtonData primaryAction: null
    property alias actions: barInputs.actions
    // Rows that always live in the overflow menu.
    property alias menuItems: barInputs.menuItems
    // Save, add: a foot button in a form sheet, else the last bar button.
    property IconButtonData confirmAction: null
    // Present makes the page searchable; its `search` gets every change of the text.
    property AppBarSearchState searchState: null
    // Shown beside the search field while searching.
    property alias searchActions: barInputs.searchActions
    // Keeps the search in the bar on narrow pushed pages.
    property bool keepSearchInBar: false
    property alias selectionActions: barInputs.selectionActions
    property bool sortable: false

    // The whole keyword list after each change.
    signal keywordsUpdate(var keywords)

    readonly property CommonScaffoldState scaffoldState: ctl
    readonly property bool searching: ctl.searching
    readonly property bool sortMode: ctl.sortMode
    readonly property var keywords: ctl.keywords

    // Called by name from C++ with a QVariant.
    function addKeyword(keyword: var) { ctl.addKeyword(keyword) }
    function handleExitSearching() { ctl.exitSearch() }

    // Layout facts from the sheet, the view and the route.
    readonly property int sheetType: SheetProvider.type
    readonly property bool mobile: ViewScope.isMobile
    readonly property bool inSheet: ScaffoldRules.inSheet(sheetType)
    readonly property bool inNonPageSheet: ScaffoldRules.inNonPageSheet(sheetType)
    readonly property bool compact: ScaffoldRules.compactBar(mobile, sheetType)
    readonly property bool impliesDismissal: ctl.impliesDismissal
    property bool sheetPage: false
    readonly property bool closes: !(inNonPageSheet && sheetPage && impliesDismissal)
    readonly property bool footActions: ScaffoldRules.footActions(sheetType, closes,
        confirmAction !== null, searchState !== null)
    readonly property bool docked: searchState !== null
        && ScaffoldRules.docksSearch(sheetType, keepSearchInBar, mobile, impliesDismissal)
    readonly property bool searchInBar: searchState !== null && !docked
    readonly property int leadingKind: ScaffoldRules.leading(sheetType, impliesDismissal,
                                                             footActions, closes)
    readonly property IconButtonData leadingAction: leadingKind === ScaffoldRules.Close
                                                    ? closeAction : backAction
    readonly property bool smallTitle: ScaffoldRules.smallTitle(sheetType, titleItem !== null,
                                                                mobile, impliesDismissal)
    readonly property real safeTop: inSheet ? 0 : MediaScope.paddingTop
    readonly property real barRowHeight: inSheet ? 48 : 72
    // Where the bar ends: the body's top inset.
    readonly property real barBottom: inSheet ? 68 : safeTop + 72
    readonly property real sideGap: compact ? 16 : 20
    readonly property bool windowControlsClear: !inNonPageSheet && impliesDismissal
        && ViewScope.windowControls.width > 0 && ViewScope.windowControls.height > 0
    readonly property real startPadding: windowControlsClear ? ViewScope.windowControls.width : 0
    property Route route: null
    readonly property color pageColor: Theme.colors.surfaceColor(SurfaceLevel.Page)
    readonly property real coverFade: route ? 1 - route.cover : 1
    // While the search has settled open, the bar shows the field alone.
    readonly property bool barSearchSettled: searchInBar && ctl.searching
                                             && ctl.searchSettled

    implicitHeight: inSheet ? bodyHeight + (foot.visible ? foot.implicitHeight : 0) : 0
    readonly property real bodyHeight: bodyHolder.children.length > 0
        ? bodyHolder.y + bodyHolder.children[0].implicitHeight : barBottom // qmllint disable compiler

    Component.onCompleted: {
        route = BaseNavigator.routeOf(scaffold)
        sheetPage = BaseNavigator.isSheetPage(scaffold)
    }

    CommonScaffoldState {
        id: ctl
        searchState: scaffold.searchState
        compact: scaffold.compact
        docked: scaffold.docked
        sortable: scaffold.sortable
        disableAnimations: MediaScope.disableAnimations
        // The action row and the search layer set the items they own.
        barItem: barFrame
        leadingItem: leadingSlot.control
        barWidth: barFrame.width
        barHeight: barFrame.height
        extent: ScaffoldRules.barExtent
        startPadding: scaffold.startPadding
        endPadding: 0
        rightToLeft: scaffold.LayoutMirroring.enabled
        onKeywordsUpdate: keywords => scaffold.keywordsUpdate(keywords)
    }

    // The page surface.
    Rectangle {
        anchors.fill: parent
        visible: scaffold.inSheet
        color: Theme.colors.surfaceColor(SurfaceLevel.Page)
    }

    // The parts most pages never show load by file name once needed, so a page's first frame
    // does not compile them. Once built they stay.
    Loader {
        id: keywordStrip
        objectName: "scaffoldKeywords"
        active: ctl.keywords.length > 0 || status === Loader.Ready
        visible: ctl.keywords.length > 0
        y: 4 + scaffold.barBottom
        width: scaffold.width
        Component.onCompleted: setSource("ScaffoldKeywordStrip.qml", { controller: ctl })
    }

    // Keyboard focus moving under the bar scrolls its list back into view.
    FocusClearGuard {
        id: bodyHolder
        readonly property bool keyworded: keywordStrip.visible
        inset: keyworded ? 0 : scaffold.barBottom
        y: keyworded ? keywordStrip.y + keywordStrip.height + 16 : 0
        width: scaffold.width
        height: scaffold.inSheet ? Math.max(0, scaffold.height - y - (foot.visible ? foot.height : 0))
                                 : scaffold.height - y
        FloatingBarScope.inset: keyworded ? 0 : scaffold.barBottom
        TopInsetScope.inset: keyworded ? 0 : undefined
        BottomInsetScope.inset: scaffold.docked ? scaffold.BottomInsetScope.inset + 64 : undefined
        SortModeScope.sorting: ctl.sortMode
    }

    // Built only on a searchable page, like the search over the bar; its field takes the focus
    // requests while the search is docked.
    Loader {
        id: dockedSearch
        active: scaffold.searchState !== null
        visible: scaffold.docked && !ctl.sortMode
        width: scaffold.width
        anchors.bottom: foot.visible ? foot.top : parent.bottom
        Component.onCompleted: setSource("ScaffoldDockedSearch.qml", { controller: ctl })
    }

    Loader {
        id: foot
        active: scaffold.footActions || status === Loader.Ready
        visible: scaffold.footActions
        width: scaffold.width
        anchors.bottom: parent.bottom
        Component.onCompleted: setSource("ScaffoldFootActions.qml",
                                         { confirmAction: Qt.binding(() => scaffold.confirmAction) })
    }
    Connections {
        target: foot.item
        ignoreUnknownSignals: true
        function onCancelled() { scaffold.closeSheet() }
    }

    // The floating header: the page colour behind the bar, fading out below it. Solid down to
    // 16 above the bar's bottom edge, below its title: content scrolled under the bar never shows
    // through the title, and the top of the content at rest still shows through the fade.
    Rectangle {
        objectName: "scaffoldHeaderScrim"
        visible: !scaffold.inSheet
        width: scaffold.width
        height: scaffold.barBottom + 16
        gradient: Gradient {
            GradientStop {
                position: 0
                color: scaffold.pageColor
            }
            GradientStop {
                position: Math.max(0, scaffold.barBottom - 16) / (scaffold.barBottom + 16)
                color: scaffold.pageColor
            }
            GradientStop {
                position: 1
                color: Qt.rgba(0, 0, 0, 0)
            }
        }
    }

    Loader {
        id: toolBar
        active: scaffold.inSheet
        width: scaffold.width
        Component.onCompleted: setSource("SheetToolBar.qml", {
            showHandle: Qt.binding(() => scaffold.sheetType === SheetType.BottomSheet),
            bar: barFrame
        })
    }

    // The bar frame: the coordinates every search measurement is taken in.
    Item {
        id: barFrame
        objectName: "scaffoldBar"
        width: scaffold.width
        height: scaffold.inSheet ? 48 : scaffold.barBottom
        TonalButtonTheme.size: TonalButtonSize.Bar
        TonalButtonTheme.glass: LiquidGlassScope.enabled

        Item {
            id: barRow
            y: barFrame.height - scaffold.barRowHeight
            width: barFrame.width
            height: scaffold.barRowHeight

            Item {
                id: leadingSlot
                objectName: "scaffoldLeading"
                readonly property bool present: scaffold.leadingKind !== ScaffoldRules.NoLeading
                readonly property Item control: present && visible ? leadingButton.item as Item : null
                anchors.left: parent.left
                anchors.leftMargin: scaffold.startPadding
                width: present ? ScaffoldRules.leadingWidth(scaffold.compact) : 0
                height: parent.height
                visible: present && !(scaffold.compact && scaffold.barSearchSettled)
                opacity: ctl.sortMode ? 0 : (scaffold.compact && scaffold.searchInBar
                                                    ? ctl.leading : 1)
                enabled: !ctl.sortMode && !(scaffold.compact && ctl.searching)
                Behavior on opacity {
                    enabled: !ctl.running
                    NumberAnimation {
                        duration: scaffold.MotionScope.brief
                    }
                }

                ElasticPress {
                    anchors.centerIn: parent
                    reduceMotion: MediaScope.disableAnimations
                    implicitWidth: leadingButton.implicitWidth
                    implicitHeight: leadingButton.implicitHeight
                    transform: Scale {
                        origin.x: ScaffoldRules.barExtent / 2
                        origin.y: ScaffoldRules.barExtent / 2
                        xScale: scaffold.compact && scaffold.searchInBar ? ctl.leadingScale : 1
                        yScale: xScale
                    }
                    // A root page has none: the button is made with the first page that
                    // shows one.
                    Loader {
                        id: leadingButton
                        active: leadingSlot.present || status === Loader.Ready
                        Component.onCompleted: setSource("AppBarActionButton.qml", {
                            objectName: "scaffoldBack",
                            barAction: Qt.binding(() => scaffold.leadingAction)
                        })
                    }
                }
            }

            // A page without title or actions (the start's loading page) builds neither.
            Loader {
                id: titleView
                objectName: "scaffoldTitle"
                active: scaffold.title !== "" || scaffold.titleItem !== null
                        || scaffold.titleMenuItems.length > 0 || status === Loader.Ready
                anchors.left: leadingSlot.present ? leadingSlot.right : parent.left
                anchors.leftMargin: leadingSlot.present ? 0 : scaffold.startPadding + scaffold.sideGap
                anchors.right: actionRow.left
                anchors.rightMargin: scaffold.inSheet ? 8 : scaffold.sideGap
                anchors.verticalCenter: parent.verticalCenter
                visible: !(scaffold.compact && scaffold.barSearchSettled)
                opacity: scaffold.compact && scaffold.searchInBar ? ctl.title : 1
                enabled: !(scaffold.compact && ctl.searching)
                Component.onCompleted: setSource("ScaffoldTitle.qml", {
                    title: Qt.binding(() => scaffold.title),
                    titleItem: Qt.binding(() => scaffold.titleItem),
                    menuItems: Qt.binding(() => scaffold.titleMenuItems),
                    small: Qt.binding(() => scaffold.smallTitle),
                    centred: Qt.binding(() => scaffold.inSheet)
                })
            }

            Loader {
                id: actionRow
                objectName: "scaffoldActions"
                active: scaffold.searchState !== null || scaffold.sortable
                        || scaffold.primaryAction !== null || scaffold.actions.length > 0
                        || scaffold.selectionActions.length > 0 || scaffold.actionWidgets.length > 0
                        || scaffold.menuItems.length > 0
                        || (scaffold.confirmAction !== null && !scaffold.footActions)
                        || status === Loader.Ready
                anchors.right: parent.right
                anchors.rightMargin: ScaffoldRules.actionEdge(scaffold.mobile)
                anchors.verticalCenter: parent.verticalCenter
                visible: !scaffold.barSearchSettled
                Component.onCompleted: setSource("ScaffoldActionRow.qml", {
                    controller: ctl,
                    inputs: barInputs,
                    searchInBar: Qt.binding(() => scaffold.searchInBar),
                    sortable: Qt.binding(() => scaffold.sortable),
                    primaryAction: Qt.binding(() => scaffold.primaryAction),
                    confirmation: Qt.binding(() => scaffold.footActions ? null : scaffold.confirmAction),
                    coverFade: Qt.binding(() => scaffold.coverFade)
                })
            }
        }

        Loader {
            anchors.bottom: parent.bottom
            width: parent.width
            active: scaffold.isLoading || status === Loader.Ready
            Component.onCompleted: setSource("ScaffoldLoadingLine.qml", {
                objectName: "scaffoldLoading",
                visible: Qt.binding(() => scaffold.isLoading)
            })
        }

        // Built only on a searchable page: closed, it draws nothing. It sets the controller's
        // field item and takes the focus requests while the search is in the bar.
        Loader {
            id: searchLayer
            anchors.fill: parent
            active: scaffold.searchState !== null
            Component.onCompleted: setSource("ScaffoldSearchLayer.qml", {
                controller: ctl,
                inputs: barInputs
            })
        }
    }

    IconButtonData {
        id: backAction
        glyph: "arrowBack"
        tooltip: Texts.back
        onPressed: {
            if (scaffold.leadingKind === ScaffoldRules.SheetBack) {
                var nav = BaseNavigator.navigatorOf(scaffold)
                if (nav) nav.maybePop()
            } else {
                BaseNavigator.pop(scaffold)
            }
        }
    }
    IconButtonData {
        id: closeAction
        glyph: "cross"
        tooltip: Texts.close
        onPressed: scaffold.closeSheet()
    }

    // Closes the sheet the page sits in: its own close when it offers one.
    function closeSheet() {
        const close = scaffold.SheetProvider.pop
        if (typeof close === "function") {
            close() // qmllint disable compiler
            return
        }
        const nav = BaseNavigator.sheetNavigatorOf(scaffold)
        if (nav) nav.maybePop()
    }
}
