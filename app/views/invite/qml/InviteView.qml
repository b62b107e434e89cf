import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Invite

// The invitation page: the code and link with a QR code and copy buttons, then what invited
// friends earned; the empty and failed states centred.
Item {
    id: page
    objectName: "inviteView"

    // Set when a view request opened the page; the page finishes it as it goes.
    property QtObject request: null

    InviteModel {
        id: vm
    }

    CommonScaffold {
        anchors.fill: parent
        title: Texts.mineInvite

        Item {
            anchors.fill: parent

            CommonCircleLoading {
                anchors.centerIn: parent
                visible: vm.state === InviteModel.Loading
                size: 32
            }
            InviteMessage {
                objectName: "inviteEmpty"
                anchors.fill: parent
                visible: vm.state === InviteModel.Empty
                text: Texts.inviteEmpty
            }
            InviteMessage {
                objectName: "inviteFailed"
                anchors.fill: parent
                visible: vm.state === InviteModel.Failed
                text: vm.failureText
                retryable: true
                onRetry: vm.retry()
            }
            Flickable {
                id: scroll
                objectName: "inviteBody"
                // Content about 480 wide on wide windows, 16 from the edges on narrow ones.
                readonly property real margin: Math.max(16, (width - 480) / 2)
                anchors.fill: parent
                visible: vm.state === InviteModel.Loaded
                contentWidth: width
                contentHeight: column.y + column.height + LayoutContext.bottomInset + 20
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                Column {
                    id: column
                    x: scroll.margin
                    y: LayoutContext.sectionsTopPadding
                    width: scroll.width - 2 * scroll.margin
                    spacing: 16
                    InviteCodePanel {
                        width: column.width
                        model: vm
                    }
                    ListSection {
                        objectName: "inviteCommission"
                        width: column.width
                        footer: vm.footer
                        Repeater {
                            model: vm.commission
                            ListRow {
                                required property string key
                                required property string glyph
                                required property string label
                                required property string value
                                objectName: "commission_" + key
                                title: label
                                Accessible.name: label + " " + value
                                leading: Component { GlyphIcon { name: glyph } } // qmllint disable compiler
                                trailing: Component { AppText { text: value } } // qmllint disable compiler
                            }
                        }
                    }
                }
            }
        }
    }
}
