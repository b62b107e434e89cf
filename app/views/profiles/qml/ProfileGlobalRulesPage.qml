import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Profiles

// Switching the global added rules on and off for one profile, with a search over them.
CommonScaffold {
    id: page
    objectName: "profileGlobalRulesPage"

    property string profileId
    readonly property alias model: vm

    title: Texts.editGlobalRules
    searchState: AppBarSearchState {
        onSearch: query => vm.setQuery(query)
    }

    ProfileStandardViewModel {
        id: vm
        profileId: page.profileId
    }

    NullStatusSwitcher {
        anchors.fill: parent
        loaded: !vm.globalLoading
        loading: vm.globalLoading
        empty: vm.globalEmpty
        filtered: vm.globalFiltered
        emptyView: Component {
            Item {
                NullStatus {
                    anchors.fill: parent
                    anchors.topMargin: FloatingBarScope.inset
                    illustration: NullStatusIllustration.Rules
                    message: Texts.nullTip(Texts.rule)
                }
            }
        }
        Flickable {
            anchors.fill: parent
            contentWidth: width
            contentHeight: list.height
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            Column {
                id: list
                x: 16
                width: page.width - 32
                topPadding: FloatingBarScope.inset + 8
                bottomPadding: BottomInsetScope.inset + 12
                ListSection {
                    width: parent.width
                    Repeater {
                        model: vm.globalRules
                        ListRow {
                            required property string key
                            required property string rule
                            required property bool applies
                            objectName: "profileGlobalRule_" + key
                            action: ListAction.Toggle
                            title: rule
                            checked: applies
                            onToggled: function (value) {
                                vm.setGlobalRuleEnabled(key, value)
                            }
                        }
                    }
                }
            }
        }
    }
}
