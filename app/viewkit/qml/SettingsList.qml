import QtQuick
import QtQml.Models
import Tarnwick.Ui
import Tarnwick.ViewKit

// The rows of a settings page, section by section. A switch writes at once; a choice opens a
// menu of its options with the current one marked; a text or number asks the page, which opens
// the input dialog held to the row's checks and stores the answer; a list or a map opens its
// editor, whose saved entries the page stores; link rows go to the page's open() for it to
// handle. A row of a chosen key leads with a remove button that unchooses it.
ListView {
    id: list

    required property SettingsPage page

    model: page.rows
    reuseItems: true
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    Accessible.role: Accessible.List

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
        ContextMenuRegion {
            id: menu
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
                leading: slot.removable ? removeButton : null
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
            else if (slot.kind === SettingRowKind.Map)
                BaseNavigator.push(list, editPage, { editor: list.page.mapEditor(slot.index) })
            else if (slot.action === ListAction.Open)
                BaseNavigator.push(list, editPage, { editor: list.page.listEditor(slot.index) })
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

    Component {
        // The list and the map editors' page: the editor decides its rows.
        id: editPage
        ListEditView {}
    }
}
