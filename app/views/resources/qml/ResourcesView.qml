pragma ComponentBehavior: Bound
import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Resources
import Tarnwick.Views.Shared

// Every file the client keeps up to date from the network: the geo data files, then the icon
// sets, rule providers and scripts that come from a URL, each with its size and age; one bar
// action updates them all.
CommonScaffold {
    id: view
    objectName: "resourcesView"

    title: Texts.resources
    actions: [updateAllAction]

    ResourcesViewModel {
        id: pageModel
    }

    IconButtonData {
        id: updateAllAction
        objectName: "resourcesUpdateAll"
        glyph: "profilesUpdate"
        tooltip: Texts.update
        isLoading: pageModel.anyUpdating || pageModel.updateAllOperation.running
        onPressed: pageModel.updateAll()
    }

    NullStatusSwitcher {
        anchors.fill: parent
        loading: pageModel.state === ResourcesViewModel.Loading
        loadingView: Component {
            NullStatus {
                illustration: NullStatusIllustration.Data
            }
        }

        PageBody {
            objectName: "resourcesBody"

            ListSection {
                objectName: "resourcesSwitches"
                width: parent.width
                ListRow {
                    objectName: "resourcesAutoUpdate"
                    action: ListAction.Toggle
                    title: Texts.autoUpdate
                    Accessible.name: Texts.autoUpdate
                    checked: pageModel.autoUpdate
                    onToggled: (value) => pageModel.setAutoUpdate(value)
                }
                ListRow {
                    objectName: "resourcesInterval"
                    visible: pageModel.autoUpdate
                    action: ListAction.Open
                    title: Texts.autoUpdateInterval
                    subtitle: pageModel.intervalText
                    Accessible.name: Texts.autoUpdateInterval
                    onTapped: pageModel.editInterval()
                }
                ListRow {
                    objectName: "resourcesIconSetsPage"
                    action: ListAction.Open
                    title: Texts.iconSets
                    Accessible.name: Texts.iconSets
                    onTapped: pageModel.openIconSets()
                }
            }

            ListSection {
                objectName: "resourcesGeo"
                width: parent.width
                title: Texts.geoResources
                Repeater {
                    model: pageModel.geoRows
                    ResourceRowItem {
                        vm: pageModel
                    }
                }
            }

            ListSection {
                objectName: "resourcesIconSets"
                width: parent.width
                visible: pageModel.iconSetCount > 0
                title: Texts.iconSets
                Repeater {
                    model: pageModel.iconSetRows
                    ResourceRowItem {
                        vm: pageModel
                    }
                }
            }

            ListSection {
                objectName: "resourcesRuleProviders"
                width: parent.width
                visible: pageModel.ruleProviderCount > 0
                title: Texts.ruleProviders
                Repeater {
                    model: pageModel.ruleProviderRows
                    ResourceRowItem {
                        vm: pageModel
                    }
                }
            }

            ListSection {
                objectName: "resourcesScripts"
                width: parent.width
                visible: pageModel.scriptCount > 0
                title: Texts.script
                Repeater {
                    model: pageModel.scriptRows
                    ResourceRowItem {
                        vm: pageModel
                    }
                }
            }
        }
    }
}
