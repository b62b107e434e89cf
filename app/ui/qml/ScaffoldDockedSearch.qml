import QtQuick
import Tarnwick.Ui

// The search docked at the bottom of a narrow pushed page or a sheet: a glass pill that is always
// there, with a cancel button sliding in while the field is in use.
Item {
    id: docked

    required property CommonScaffoldState controller
    readonly property alias field: field
    readonly property bool active: field.activeFocus || field.text.length > 0
    readonly property bool glass: LiquidGlassScope.enabled
    readonly property bool mirrored: LayoutMirroring.enabled
    // 0 idle, 1 in use; eased along the search curve.
    property real from: active ? 1 : 0
    property real target: active ? 1 : 0
    property real progress: 1
    readonly property real v: from + (target - from) * ScaffoldRules.searchCurve(progress)

    implicitHeight: 48 + 16 + MediaScope.paddingBottom
    height: implicitHeight

    onActiveChanged: {
        from = v
        target = active ? 1 : 0
        progress = 0
        slide.restart()
    }
    NumberAnimation {
        id: slide
        target: docked
        property: "progress"
        from: 0
        to: 1
        duration: docked.MotionScope.slow
    }

    // One merged surface for the field and the cancel button: the pill glass while glass is on,
    // else flat in the block (dark) or card (light) colour over the dock's shadows. The cancel
    // button, being tonal, is a pane of it too, so it melts out of the field as it slides in.
    GooSurface {
        id: box
        objectName: "scaffoldDockedSurface"
        x: 16
        y: 0
        width: docked.width - 32
        height: 48
        glass: docked.glass
        fill: Theme.colors.surfaceColor(Theme.dark ? SurfaceLevel.Block : SurfaceLevel.Card)
        shadows: docked.glass ? [] : DockMetrics.dockShadows(Theme.colors)

        ElasticPress {
            id: pill
            x: docked.mirrored ? box.width - width : 0
            width: box.width - 60 * Math.max(docked.v, 0)
            height: 48
            reduceMotion: MediaScope.disableAnimations
            GooPane {
                anchors.fill: parent
            }
            SearchField {
                id: field
                objectName: "scaffoldDockedField"
                anchors.fill: parent
                fieldHeight: 48
                onQueryChanged: query => docked.controller.editSearchText(query)
            }
        }

        AppBarActionButton {
            id: cancel
            objectName: "scaffoldDockedCancel"
            x: docked.mirrored ? 0 : box.width - 48
            width: 48
            height: 48
            focusPolicy: Qt.TabFocus
            opacity: Math.max(0, Math.min(1, (docked.v - 0.5) / 0.4))
            enabled: docked.active
            Accessible.ignored: !docked.active
            barAction: cancelAction
            transform: [
                Scale {
                    origin.x: docked.mirrored ? 48 : 0
                    origin.y: 24
                    xScale: Math.max(docked.v, 0)
                    yScale: xScale
                },
                Translate {
                    x: (docked.mirrored ? -1 : 1) * 24 * (1 - docked.v)
                }
            ]
            TonalButtonTheme.glass: false
            TonalButtonTheme.size: TonalButtonSize.Docked
        }
        IconButtonData {
            id: cancelAction
            glyph: "cross"
            tooltip: Texts.cancel
            onPressed: docked.controller.cancelDockedSearch()
        }
    }

    Connections {
        target: docked.controller
        function onSearchTextChanged() {
            if (field.text !== docked.controller.searchText) field.text = docked.controller.searchText
        }
        // The bar's field takes the requests while the search is in the bar.
        function onFocusRequested(selectAll: bool) {
            if (!docked.controller.docked) return
            field.forceActiveFocus()
            if (selectAll) field.selectAll()
        }
        function onUnfocusRequested() { field.focus = false }
    }
}
