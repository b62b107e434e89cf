import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Connect

// The enhanced-mode switch row: the core's TUN mode, on or off.
ListRow {
    id: row
    objectName: "enhancedModeToggle"

    action: ListAction.Toggle
    title: Texts.enhancedMode
    subtitle: Texts.enhancedModeDesc
    checked: toggle.on
    toggleEnabled: !toggle.operation.running
    Accessible.name: Texts.enhancedMode
    leading: Component { IconTile { glyph: "homeBolt"; size: 32 } }
    onToggled: value => toggle.toggle(value)

    EnhancedModeToggleModel {
        id: toggle
    }
}
