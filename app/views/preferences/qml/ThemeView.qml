import QtQuick
import Tarnwick.Ui
import Tarnwick.ViewKit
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

    // Every row is the page's own, in the settings kit's list; 16 between them.
    SettingsList {
        id: list
        objectName: "themeList"
        anchors.fill: parent
        page: vm
        topInset: FloatingBarScope.inset
        bottomInset: BottomInsetScope.inset + 32
        // Only the rows on screen are built (a row scrolled away goes, the live preview's page
        // with it): a theme switch repaints no card, glyph or miniature out of sight.
        cacheBuffer: 0
        // The kit's Loader makes these rows, which 6.4 cannot hand a bound component: `vm` is an
        // id here that the compiler does not resolve.
        // qmllint disable compiler
        customRows: [
            SettingsCustomRow {
                key: "livePreview"
                delegate: Component {
                    ThemeLivePreview {
                        objectName: "themeLivePreview"
                        model: vm
                    }
                }
            },
            SettingsCustomRow {
                key: "themeMode"
                delegate: Component {
                    PreviewChoiceGroup {
                        bottomPadding: 16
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
                }
            },
            SettingsCustomRow {
                key: "pureBlack"
                delegate: Component {
                    PreviewChoiceGroup {
                        bottomPadding: 16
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
                }
            },
            SettingsCustomRow {
                key: "primaryColor"
                delegate: Component {
                    PrimaryColorItem {
                        bottomPadding: 16
                        objectName: "primaryColor"
                        model: vm
                    }
                }
            },
            SettingsCustomRow {
                key: "navigationBar"
                delegate: Component {
                    PreviewChoiceGroup {
                        bottomPadding: 16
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
                }
            },
            SettingsCustomRow {
                key: "tabAnimation"
                delegate: Component {
                    PreviewChoiceGroup {
                        bottomPadding: 16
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
                }
            },
            SettingsCustomRow {
                key: "liquidGlass"
                delegate: Component {
                    PreviewChoiceGroup {
                        bottomPadding: 16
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
                }
            },
            SettingsCustomRow {
                key: "fontFamily"
                delegate: Component {
                    FontFamilyItem {
                        bottomPadding: 16
                        objectName: "fontFamily"
                        model: vm
                    }
                }
            },
            SettingsCustomRow {
                key: "textScale"
                delegate: Component {
                    TextScaleItem {
                        bottomPadding: 16
                        objectName: "textScale"
                        model: vm
                    }
                }
            }
        ]
        // qmllint enable compiler
    }
}
