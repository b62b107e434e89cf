pragma ComponentBehavior: Bound
import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Support

// The inquiry list: the user's inquiries in the service's order, a new one from the app bar or
// the empty state, and a thread per tap.
Item {
    id: page
    objectName: "supportView"

    // Set when a view request opened the page; the page finishes it as it goes.
    property QtObject request: null

    function startInquiry() {
        vm.startInquiry()
    }

    SupportListModel {
        id: vm
    }

    CommonScaffold {
        anchors.fill: parent
        title: Texts.supportTitle
        actions: [
            IconButtonData {
                objectName: "supportNewAction"
                glyph: "formPencil"
                tooltip: Texts.supportNew
                onPressed: page.startInquiry()
            }
        ]

        Item {
            anchors.fill: parent

            CommonCircleLoading {
                anchors.centerIn: parent
                visible: vm.state === SupportListModel.Loading
                size: 32
            }
            SupportMessage {
                objectName: "supportEmpty"
                anchors.fill: parent
                visible: vm.state === SupportListModel.Empty
                text: Texts.supportEmpty
                buttonText: Texts.supportNew
                filled: true
                onClicked: page.startInquiry()
            }
            SupportMessage {
                objectName: "supportFailed"
                anchors.fill: parent
                visible: vm.state === SupportListModel.Failed
                text: vm.failureText
                buttonText: Texts.retry
                onClicked: vm.retry()
            }
            ListView {
                id: list
                objectName: "supportList"
                anchors.fill: parent
                visible: vm.state === SupportListModel.Loaded
                model: vm.tickets
                reuseItems: true
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                topMargin: LayoutContext.sectionsTopPadding
                bottomMargin: LayoutContext.bottomInset + 20
                delegate: SupportTicketRow {
                    width: list.width - 32
                    x: 16
                    onOpened: id => vm.openThread(id)
                }
            }
        }
    }

    // The new inquiry and the threads open from here, inside the side sheet this page may be in.
    SupportPagesHost {}
}
