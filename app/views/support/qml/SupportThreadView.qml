pragma ComponentBehavior: Bound
import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Shared
import Tarnwick.Views.Support

// One inquiry: the messages with the newest at the bottom, the reply composer while it is open
// (the closed note once it is not), and Close inquiry after a confirmation.
Item {
    id: page
    objectName: "supportThreadView"

    // As SupportListModel.ticket or NewInquiryModel.sent give it.
    property var ticket

    function askClose() {
        vm.askClose()
    }

    SupportThreadModel {
        id: vm
        ticket: page.ticket
    }

    IconButtonData {
        id: closeAction
        objectName: "supportCloseAction"
        glyph: "check"
        tooltip: Texts.supportClose
        enabled: !vm.actionOperation.running
        onPressed: page.askClose()
    }

    CommonScaffold {
        anchors.fill: parent
        title: vm.title
        isLoading: vm.actionOperation.running
        actions: vm.open ? [closeAction] : []

        Item {
            anchors.fill: parent

            CommonCircleLoading {
                anchors.centerIn: parent
                visible: vm.state === SupportThreadModel.Loading && list.count === 0
                size: 32
            }
            SupportMessage {
                anchors.fill: parent
                anchors.bottomMargin: bottom.height
                visible: vm.state === SupportThreadModel.Failed && list.count === 0
                text: vm.failureText
                buttonText: Texts.retry
                onClicked: vm.retry()
            }
            ListView {
                id: list
                objectName: "supportMessages"
                anchors.fill: parent
                anchors.bottomMargin: bottom.height
                visible: vm.state === SupportThreadModel.Messages || count > 0
                model: vm.messages
                reuseItems: true
                clip: true
                // Newest first in the model, laid out from the bottom: the thread opens on it.
                verticalLayoutDirection: ListView.BottomToTop
                spacing: 12
                topMargin: 12
                bottomMargin: 12
                boundsBehavior: Flickable.StopAtBounds
                delegate: SupportBubble {
                    width: list.width - 32
                    x: 16
                }
            }
            Item {
                id: bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.bottomMargin: LayoutContext.bottomInset
                height: (vm.open ? composer.implicitHeight : note.implicitHeight) + 16

                AppText {
                    id: note
                    objectName: "supportClosedNote"
                    visible: !vm.open
                    x: 16
                    y: 8
                    width: parent.width - 32
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    role: AppTextStyle.Footnote
                    color: Theme.colors.onSurfaceVariant
                    text: Texts.supportClosedNote
                }
                SupportComposer {
                    id: composer
                    visible: vm.open
                    x: 16
                    y: 8
                    width: parent.width - 32
                    model: vm
                }
            }
        }
    }
}
