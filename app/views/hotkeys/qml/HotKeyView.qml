import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Hotkeys
import Tarnwick.Views.Shared

// Global hot keys: the intro, then the bindable actions in four sections with their key caps; a
// row opens the recorder, the cross removes a binding, and a refused one shows why.
BaseScaffold {
    id: view
    objectName: "hotKeyView"

    readonly property alias model: vm

    title: Texts.hotkeyManagement

    HotKeyViewModel {
        id: vm
    }

    Component {
        id: recorder
        HotKeyRecorder {}
    }

    function record(action: string) {
        Popups.showFloatingDialog(view, recorder, { action: action })
    }

    PageBody {
        Rectangle {
            objectName: "hotKeyIntro"
            width: parent.width
            height: introRow.implicitHeight + 32
            radius: 24
            color: Theme.colors.surfaceColor(SurfaceLevel.Card)
            Row {
                id: introRow
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 12
                GlyphIcon {
                    name: "prefsKeyboard"
                    color: Theme.colors.primary
                }
                AppText {
                    width: introRow.width - 36
                    role: AppTextStyle.Subheadline
                    color: Theme.colors.onSurfaceVariant
                    wrapMode: Text.Wrap
                    text: Texts.hotkeyDesc
                }
            }
        }

        HotKeySection { title: Texts.general; sectionModel: vm.generalRows; page: view }
        HotKeySection { title: Texts.outboundMode; sectionModel: vm.outboundRows; page: view }
        HotKeySection { title: Texts.network; sectionModel: vm.networkRows; page: view }
        HotKeySection { title: Texts.proxies; sectionModel: vm.proxiesRows; page: view }
    }
}
