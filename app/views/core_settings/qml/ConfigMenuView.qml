import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.CoreSettings
import Tarnwick.Views.Shared

// One of the core settings' two menus: one section of rows, each with its glyph, that open the
// pages they name. Only entries whose page is built are listed.
CommonScaffold {
    id: root

    property int menu: ConfigMenuModel.AdvancedConfig
    readonly property alias model: vm

    objectName: "configMenuView"
    title: vm.title

    ConfigMenuModel {
        id: vm
        menu: root.menu
    }

    PageBody {
        ListSection {
            objectName: "configMenuSection"
            width: parent.width
            Repeater {
                model: vm.rows
                ListRow {
                    id: row
                    required property string key
                    required property string glyph
                    required title

                    objectName: "configMenu_" + key
                    action: ListAction.Next
                    Accessible.name: title
                    leading: Component { GlyphIcon { name: row.glyph } } // qmllint disable compiler
                    onTapped: vm.openRow(row.key) // qmllint disable compiler
                }
            }
        }
    }
}
