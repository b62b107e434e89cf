import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.CustomProfile

// The grouped pool proxies of one profile with their dialers in it; a tap picks a dialer.
CommonScaffold {
    id: page
    objectName: "customProxyDialersPage"

    property string profileId
    readonly property alias model: vm

    title: Texts.dialerProxy

    ProxyDialersViewModel {
        id: vm
        profileId: page.profileId
    }

    NullStatusSwitcher {
        anchors.fill: parent
        loading: vm.state === ProxyDialersViewModel.Loading
        loadingView: Component {
            NullStatus {
                illustration: NullStatusIllustration.Data
            }
        }

        Item {
            anchors.fill: parent

            NullStatus {
                objectName: "customProxyDialersEmpty"
                anchors.fill: parent
                visible: vm.state === ProxyDialersViewModel.Empty
                illustration: NullStatusIllustration.Data
                message: Texts.appProxiesEmpty
            }

            ListView {
                id: list
                objectName: "customProxyDialersList"
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                visible: vm.state === ProxyDialersViewModel.Ready
                topMargin: FloatingBarScope.inset
                bottomMargin: 24 + BottomInsetScope.inset
                clip: true
                reuseItems: true
                boundsBehavior: Flickable.StopAtBounds
                model: vm.rows
                delegate: Item {
                    id: entry
                    required property int index
                    required property string key
                    required property string name
                    required property string dialer
                    required property string issues
                    objectName: "proxyDialer_" + name
                    width: list.width // qmllint disable compiler
                    implicitHeight: row.implicitHeight
                    ListRow {
                        id: row
                        anchors.fill: parent
                        ItemPositionProvider.position: ListRules.positionAt(entry.index, list.count) // qmllint disable compiler
                        title: entry.name
                        subtitle: entry.dialer
                        error: entry.issues.length > 0
                        Accessible.name: entry.name
                        Accessible.description: entry.dialer
                        trailing: Component {
                            InfoMessageButton {
                                objectName: "proxyDialerIssues_" + entry.name // qmllint disable compiler
                                visible: entry.issues.length > 0 // qmllint disable compiler
                                message: entry.issues // qmllint disable compiler
                            }
                        }
                        onTapped: vm.choose(entry.key) // qmllint disable compiler
                    }
                }
            }
        }
    }
}
