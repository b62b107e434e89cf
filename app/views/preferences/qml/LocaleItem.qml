import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Preferences

// The language row: the system's language or one of the seven with a catalog, each named in
// itself; the menu marks the stored choice and writes a new one at once (the client follows without a restart).
ListRow {
    id: row
    objectName: "localeItem"

    readonly property alias model: vm
    // The value chip's menu: pressing anywhere on the row opens it, not only on the chip.
    property CommonPopupBox menu: null
    property list<CommonPopupMenuItem> entries: [
        LocaleMenuItem { index: 0; picker: vm },
        LocaleMenuItem { index: 1; picker: vm },
        LocaleMenuItem { index: 2; picker: vm },
        LocaleMenuItem { index: 3; picker: vm },
        LocaleMenuItem { index: 4; picker: vm },
        LocaleMenuItem { index: 5; picker: vm },
        LocaleMenuItem { index: 6; picker: vm },
        LocaleMenuItem { index: 7; picker: vm }
    ]

    action: ListAction.Options
    title: Texts.language
    Accessible.name: Texts.language
    leading: Component { IconTile { glyph: "prefsBubble"; size: 36 } }
    onTapped: if (row.menu) row.menu.open()
    trailing: Component {
        ScaffoldTitleMenu {
            objectName: "localeMenu"
            Component.onCompleted: row.menu = this // qmllint disable compiler
            title: vm.currentLabel // qmllint disable compiler
            small: true
            role: AppTextStyle.Subheadline
            maxWidth: 200
            placement: PopupPlacement.OverAnchorEnd
            menuItems: row.entries // qmllint disable compiler
        }
    }

    LocalePickerModel {
        id: vm
    }
}
