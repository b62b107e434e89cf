import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.CustomProfile
import Tarnwick.Views.Shared

// The options of one proxy provider of a custom profile, titled with its name: its filters, then
// its optional settings. The view model holds the options in the sheet's scope; the save writes
// them into the profile and closes the sheet.
CommonScaffold {
    id: view
    objectName: "proxyProviderOptionsView"

    property string profileId
    property string providerName
    property ViewRequest request: null
    readonly property alias model: vm

    title: vm.providerName
    implicitWidth: 440
    confirmAction: saveData
    Keys.onEscapePressed: BaseNavigator.pop(view)

    IconButtonData {
        id: saveData
        objectName: "providerOptionsSave"
        glyph: "check"
        tooltip: Texts.save
        enabled: vm.loaded
        onPressed: vm.save()
    }

    ProviderOptionsViewModel {
        id: vm
        profileId: view.profileId
        providerName: view.providerName
        onCloseRequested: BaseNavigator.pop(view)
    }

    PageBody {
        ListHeader {
            width: parent.width
            title: Texts.filters
        }
        Repeater {
            model: vm.filters
            delegate: FormRow {
                id: filterRow
                required property string filterKey
                required property string kind
                required property string pattern
                required property string label
                required property int position
                objectName: "providerFilter_" + filterKey
                width: parent ? parent.width : 0
                ItemPositionProvider.position: position
                title: kind === "add" ? label : pattern
                value: kind === "add" ? null : kindValue
                titleColor: kind === "add" ? Theme.colors.primary : Theme.colors.onSurface
                tappable: kind === "add"
                leading: kind === "add" ? addFilterButton : removeFilterButton
                onTap: vm.addFilter() // qmllint disable compiler

                // qmllint disable compiler
                Component {
                    id: kindValue
                    AppText {
                        role: AppTextStyle.Subheadline
                        textFormat: Text.PlainText
                        color: Theme.colors.onSurfaceVariant
                        text: filterRow.label
                    }
                }
                Component {
                    id: removeFilterButton
                    EntryButton {
                        objectName: "providerFilterRemove_" + filterRow.filterKey
                        add: false
                        Accessible.name: Texts.remove + " " + filterRow.pattern
                        onPressed: vm.removeFilter(filterRow.filterKey)
                    }
                }
                Component {
                    id: addFilterButton
                    EntryButton {
                        add: true
                        Accessible.name: filterRow.label
                        onPressed: vm.addFilter()
                    }
                }
                // qmllint enable compiler
            }
        }
        ListHeader {
            width: parent.width
            title: Texts.options
        }
        Repeater {
            model: vm.rows
            delegate: ProviderOptionRowItem {
                width: parent ? parent.width : 0
                options: vm // qmllint disable compiler
            }
        }
    }
}
