import QtQuick
import QtQml.Models
import Tarnwick.Ui
import Tarnwick.ViewKit

// The rows of a settings page, section by section. A switch writes at once; a choice opens a
// menu of its options with the current one marked; a text or number asks the page, which opens
// the input dialog held to the row's checks and stores the answer; a list or a map opens its
// editor (the page opens it), whose saved entries the page stores; link rows go to the page's open() for it to
// handle. A row of a chosen key leads with a remove button that unchooses it. A secret shows masked, with a
// button that reveals it. The page's own rows are drawn by the customRows that name their keys.
ListView {
    id: list

    required property SettingsPage page
    property list<SettingsCustomRow> customRows
    // Room above the first row and below the last (a floating bar's, the window's inset).
    property real topInset: 0
    property real bottomInset: 0

    function customDelegate(key: string): Component {
        const found = Array.from(customRows).find(row => row.key === key)
        return found ? found.delegate : null
    }

    model: page.rows
    reuseItems: true
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    Accessible.role: Accessible.List

    // Room above the rows (a floating bar's), then what the checks found wrong in the page's
    // values, which takes no room while there is nothing.
    header: Column {
        width: ListView.view ? ListView.view.width : 0
        Item {
            width: 1
            height: list.topInset // qmllint disable compiler
        }
        ErrorBanner {
            objectName: "settingsIssues"
            width: parent.width
            message: list.page.issues // qmllint disable compiler
        }
    }
    // The note on what the page's keys do (where they apply, what is left to the default).
    footer: Column {
        width: ListView.view ? ListView.view.width : 0
        ListFooter {
            objectName: "settingsNote"
            width: parent.width
            visible: text.length > 0
            text: list.page.note // qmllint disable compiler
        }
        Item {
            width: 1
            height: list.bottomInset // qmllint disable compiler
        }
    }

    delegate: Column {
        id: slot

        required property int index
        required property string settingKey
        required property int kind
        required property int action
        required property string title
        required property string valueText
        required property bool checked
        required property var options
        required property int currentOption
        required property int maxLength
        required property string section
        required property int position
        required property string footer
        required property bool removable
        required property bool revealed

        readonly property bool opensSection: position === ItemPosition.Start
                                             || position === ItemPosition.StartAndEnd

        width: ListView.view ? ListView.view.width : 0

        ListSectionGap {
            width: slot.width
            visible: slot.opensSection && slot.section.length === 0
        }
        ListHeader {
            width: slot.width
            visible: slot.opensSection && slot.section.length > 0
            title: slot.section
        }
        Loader {
            objectName: "settingCustom_" + slot.settingKey
            width: slot.width
            active: slot.kind === SettingRowKind.Custom
            visible: active
            ItemPositionProvider.position: slot.position
            sourceComponent: active ? list.customDelegate(slot.settingKey) : null // qmllint disable compiler
        }
        ContextMenuRegion {
            id: menu
            visible: slot.kind !== SettingRowKind.Custom
            width: slot.width
            items: choices.created // qmllint disable
            ListRow {
                id: row
                objectName: "setting_" + slot.settingKey
                width: slot.width
                ItemPositionProvider.position: slot.position
                action: slot.action
                title: slot.title
                subtitle: slot.valueText
                checked: slot.checked
                titleColor: slot.kind === SettingRowKind.Add ? Theme.colors.primary
                                                             : Theme.colors.onSurface
                leading: slot.kind === SettingRowKind.Add ? addButton
                       : slot.removable ? removeButton : null
                trailing: slot.kind === SettingRowKind.Secret ? revealButton : null
                onToggled: value => list.page.toggle(slot.index, value)
                onTapped: slot.activate()
            }
        }
        Component {
            // Made by the row's Loader, which 6.4 cannot hand a bound component: the slot and
            // the list are ids here that the compiler does not resolve.
            id: removeButton
            EntryButton {
                objectName: "settingRemove_" + slot.settingKey // qmllint disable compiler
                add: false
                Accessible.name: Texts.remove + " " + slot.title // qmllint disable compiler
                onPressed: list.page.remove(slot.index) // qmllint disable compiler
            }
        }
        Component {
            id: addButton
            EntryButton {
                objectName: "settingAdd" // qmllint disable compiler
                add: true
                Accessible.name: slot.title // qmllint disable compiler
                onPressed: list.page.openAddSheet() // qmllint disable compiler
            }
        }
        Component {
            id: revealButton
            FormIconButton {
                objectName: "settingReveal_" + slot.settingKey // qmllint disable compiler
                glyph: slot.revealed ? "formEyeOff" : "eye" // qmllint disable compiler
                iconSize: 20
                color: Theme.colors.withOpacity(Theme.colors.onSurface, 0.6)
                tooltip: slot.revealed ? Texts.hidePassword : Texts.showPassword // qmllint disable compiler
                label: Texts.showPassword
                checkable: true
                checked: slot.revealed // qmllint disable compiler
                onPressed: list.page.reveal(slot.index, !slot.revealed) // qmllint disable compiler
            }
        }
        ListFooter {
            width: slot.width
            visible: slot.footer.length > 0
            text: slot.footer
        }

        function activate() {
            if (slot.action === ListAction.Options)
                menu.openAtRow()
            else if (slot.action === ListAction.Input)
                list.page.input(slot.index) // qmllint disable compiler
            else if (slot.action === ListAction.Open)
                list.page.openEditor(slot.index) // qmllint disable compiler
            else if (slot.action !== ListAction.Toggle)
                list.page.open(slot.index)
        }

        // 6.4's qmllint does not resolve QtQml.Models.
        // qmllint disable
        Instantiator {
            id: choices
            property list<CommonPopupMenuItem> created
            model: slot.options
            delegate: CommonPopupMenuItem {
                required property int index
                required property string modelData
                label: modelData
                checked: index === slot.currentOption
                onPressed: list.page.choose(slot.index, index)
            }
            onObjectAdded: (i, item) => choices.created.push(item)
            onObjectRemoved: (i, item) => choices.created = Array.from(choices.created)
                                                                  .filter(o => o !== item)
        }
        // qmllint enable
    }
}
