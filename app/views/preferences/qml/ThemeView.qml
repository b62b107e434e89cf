import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Preferences

// The theme page: the live preview, then mode, pure black, colours, bar, tab animation, glass,
// font family and text scale. Each choice is written at once; there is no save step.
BaseScaffold {
    id: view
    objectName: "themeView"

    readonly property alias model: vm

    title: Texts.theme

    ThemeViewModel {
        id: vm
    }

    Flickable {
        id: flick
        objectName: "themeList"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.height
        boundsBehavior: Flickable.DragOverBounds
        clip: true

        Column {
            id: column
            width: flick.width
            spacing: 16
            topPadding: FloatingBarScope.inset
            bottomPadding: BottomInsetScope.inset + 32

            ThemeLivePreview {
                objectName: "themeLivePreview"
                width: column.width
                model: vm
            }
            PreviewChoiceGroup {
                objectName: "themeMode"
                label: Texts.themeMode
                glyph: "themeSun"
                value: vm.themeMode
                onChosen: value => vm.setThemeMode(value)
                choices: [
                    PreviewChoice {
                        value: 0; label: Texts.auto_
                        scheme: vm.lightScheme; secondScheme: vm.darkScheme
                        floating: vm.floatingBar; glass: vm.glassOn
                    },
                    PreviewChoice {
                        value: 1; label: Texts.light
                        scheme: vm.lightScheme; floating: vm.floatingBar; glass: vm.glassOn
                    },
                    PreviewChoice {
                        value: 2; label: Texts.dark
                        scheme: vm.darkScheme; floating: vm.floatingBar; glass: vm.glassOn
                    }
                ]
            }
            PreviewChoiceGroup {
                objectName: "pureBlack"
                label: Texts.pureBlackMode
                glyph: "themeMonitor"
                value: vm.pureBlack ? 1 : 0
                onChosen: value => vm.setPureBlack(value === 1)
                choices: [
                    PreviewChoice {
                        value: 0; label: Texts.standard
                        scheme: vm.darkStandardScheme; floating: vm.floatingBar; glass: vm.glassOn
                    },
                    PreviewChoice {
                        value: 1; label: Texts.pureBlack
                        scheme: vm.darkPureBlackScheme; floating: vm.floatingBar; glass: vm.glassOn
                    }
                ]
            }
            PrimaryColorItem {
                objectName: "primaryColor"
                model: vm
            }
            PreviewChoiceGroup {
                objectName: "navigationBar"
                label: Texts.navigationBarStyle
                glyph: "themeLayers"
                value: vm.floatingBar ? 1 : 0
                onChosen: value => vm.setFloatingBar(value === 1)
                choices: [
                    PreviewChoice {
                        value: 1; label: Texts.floating
                        scheme: vm.pageScheme; floating: true; glass: vm.glassOn
                    },
                    PreviewChoice {
                        value: 0; label: Texts.docked
                        scheme: vm.pageScheme; floating: false; glass: false
                    }
                ]
            }
            PreviewChoiceGroup {
                objectName: "tabAnimation"
                label: Texts.tabAnimation
                glyph: "themeMotion"
                value: vm.fadeTabs ? 1 : 0
                onChosen: value => vm.setFadeTabs(value === 1)
                choices: [
                    PreviewChoice {
                        value: 0; label: Texts.slide
                        scheme: vm.pageScheme; floating: vm.floatingBar; glass: vm.glassOn
                        page: 1; previousPage: 0; progress: 0.55
                    },
                    PreviewChoice {
                        value: 1; label: Texts.fade
                        scheme: vm.pageScheme; floating: vm.floatingBar; glass: vm.glassOn
                        page: 1; previousPage: 0; progress: 0.55; fade: true
                    }
                ]
            }
            PreviewChoiceGroup {
                objectName: "liquidGlass"
                label: Texts.liquidGlass
                glyph: "themeDrop"
                value: vm.liquidGlass
                onChosen: value => vm.setLiquidGlass(value)
                choices: [
                    PreviewChoice {
                        value: 0; label: Texts.none
                        scheme: vm.pageScheme; floating: true; glass: false; page: 1
                    },
                    PreviewChoice {
                        value: 1; label: Texts.standard
                        scheme: vm.pageScheme; floating: true; glass: true; page: 1
                    },
                    PreviewChoice {
                        value: 2; label: Texts.ultra
                        scheme: vm.pageScheme; floating: true; glass: true; page: 1
                    }
                ]
            }
            // The sidebar's background blur is a macOS row: absent here.
            FontFamilyItem {
                objectName: "fontFamily"
                model: vm
            }
            TextScaleItem {
                objectName: "textScale"
                model: vm
            }
        }
    }
}
