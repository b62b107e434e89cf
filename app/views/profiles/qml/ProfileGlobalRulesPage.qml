import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Profiles

// Switching the global added rules on and off for one profile, with a search over them, and the
// way to the global added rules themselves.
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
                    action: Component {
                        TonalButton {
                            objectName: "profileGlobalRulesGoEmpty"
                            size: TonalButtonSize.Compact
                            text: Texts.goToConfigureAddedRules
                            onClicked: vm.openAddedRules() // qmllint disable compiler
                        }
                    }
                }
            }
        }
        ListView {
            id: list
            objectName: "profileGlobalRulesList"
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            topMargin: FloatingBarScope.inset + 8
            bottomMargin: BottomInsetScope.inset + 12
            clip: true
            reuseItems: true
            boundsBehavior: Flickable.StopAtBounds
            model: vm.globalRules
            footer: Item {
                width: list.width
                height: 16 + goRow.height
                MoreActionButton {
                    id: goRow
                    objectName: "profileGlobalRulesGo"
                    y: 16
                    x: -16
                    width: parent.width + 32
                    title: Texts.goToConfigureAddedRules
                    onClicked: vm.openAddedRules()
                }
            }
            delegate: ListRow {
                required property int index
                required property string key
                required property string rule
                required property bool applies
                objectName: "profileGlobalRule_" + key
                width: list.width // qmllint disable compiler
                ItemPositionProvider.position: ListRules.positionAt(index, list.count) // qmllint disable compiler
                action: ListAction.Toggle
                title: rule
                checked: applies
                onToggled: function (value) {
                    vm.setGlobalRuleEnabled(key, value) // qmllint disable compiler
                }
            }
        }
    }
}
