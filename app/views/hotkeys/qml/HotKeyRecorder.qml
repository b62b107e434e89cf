pragma ComponentBehavior: Bound
import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Hotkeys

// Records one action's combination from this window's own key events: the held modifiers, then
// the captured combination; what is missing or which action it moves from shows below. Escape
// alone closes it. While it is open no global hot key is registered.
CommonDialog {
    id: dialog
    objectName: "hotKeyRecorder"

    property alias action: vm.action
    readonly property alias model: vm

    compact: true
    readonly property int resize: MediaScope.disableAnimations ? 0 : 300
    title: vm.title

    HotKeyRecorderModel {
        id: vm
        onCloseRequested: dialog.close(undefined)
    }

    Column {
        width: 300
        spacing: 0

        Rectangle {
            id: capture
            objectName: "hotKeyCapture"
            width: parent.width
            height: Math.max(96, shown.implicitHeight + 32)
            radius: 16
            color: Theme.colors.surfaceColor(SurfaceLevel.Card)
            border.width: 2
            border.color: vm.needsModifier ? Theme.colors.error : Theme.colors.primary
            focus: true
            activeFocusOnTab: false
            SurfaceScope.raised: true
            Accessible.role: Accessible.EditableText
            Accessible.name: Texts.pressKeyboard
            Component.onCompleted: forceActiveFocus()

            Keys.onShortcutOverride: (event) => event.accepted = true
            Keys.onPressed: (event) => event.accepted = vm.keyPressed(event.nativeScanCode, event.isAutoRepeat)
            Keys.onReleased: (event) => event.accepted = vm.keyReleased(event.nativeScanCode)

            AppText {
                objectName: "hotKeyPrompt"
                anchors.centerIn: parent
                visible: vm.caps.length === 0
                role: AppTextStyle.Body
                color: Theme.colors.onSurfaceVariant
                text: Texts.pressKeyboard
            }
            // A combination has a handful of keys: one centred row.
            Row {
                id: shown
                objectName: "hotKeyCaps"
                anchors.centerIn: parent
                // The keys keep their own order in a right-to-left page.
                LayoutMirroring.enabled: false
                spacing: 8
                visible: vm.caps.length > 0
                Repeater {
                    model: vm.caps
                    KeyCap {
                        required property string modelData
                        label: modelData
                        large: true
                        error: vm.needsModifier
                    }
                }
                KeyCap {
                    visible: vm.placeholderShown
                    label: "…"
                    large: true
                    placeholder: true
                }
            }
        }
        Item {
            width: parent.width
            height: status.visible ? status.implicitHeight + 12 : 0
            clip: true
            Behavior on height {
                NumberAnimation { duration: dialog.resize }
            }
            AppText {
                id: status
                objectName: "hotKeyStatus"
                y: 12
                width: parent.width
                visible: vm.status !== RecorderStatus.None
                role: AppTextStyle.Subheadline
                wrapMode: Text.Wrap
                color: vm.status === RecorderStatus.NeedsModifier ? Theme.colors.error
                                                                  : Theme.colors.tertiary
                textFormat: Text.PlainText
                text: vm.statusText
            }
        }
    }

    actions: [
        AlertAction {
            objectName: "hotKeyCancel"
            text: Texts.cancel
            onClicked: dialog.close(undefined)
        },
        AlertAction {
            objectName: "hotKeyRemove"
            visible: vm.removeOffered
            text: Texts.remove
            destructive: true
            onClicked: vm.remove()
        },
        AlertAction {
            objectName: "hotKeySave"
            text: Texts.save
            enabled: vm.valid
            onClicked: vm.save()
        }
    ]
}
