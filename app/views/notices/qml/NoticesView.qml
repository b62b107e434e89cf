pragma ComponentBehavior: Bound
import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Notices
import Tarnwick.Views.Shared

// The notice list page: the service's notices, newest as it orders them; a tap opens one.
Item {
    id: page

    // A notice to open over the list at once (the home screen's notice banner asks for one).
    property string noticeId
    // After the host below has taken its place among the view requests' hosts.
    Component.onCompleted: if (noticeId !== "") notices.openNotice(noticeId)

    NoticesModel {
        id: notices
    }

    CommonScaffold {
        anchors.fill: parent
        title: Texts.mineNotices

        Item {
            anchors.fill: parent

            CommonCircleLoading {
                anchors.centerIn: parent
                visible: notices.state === NoticesModel.Loading
                size: 32
            }
            NoticesCentered {
                anchors.fill: parent
                visible: notices.state === NoticesModel.Empty || notices.state === NoticesModel.Failed
                text: notices.state === NoticesModel.Failed ? notices.failureText : Texts.noticesEmpty
                retryable: notices.state === NoticesModel.Failed
                onRetry: notices.retry()
            }
            Flickable {
                id: scroll
                anchors.fill: parent
                visible: notices.state === NoticesModel.Loaded
                contentWidth: width
                contentHeight: list.y + list.height + LayoutContext.bottomInset + 20
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                ListSection {
                    id: list
                    x: 16
                    y: LayoutContext.sectionsTopPadding
                    width: scroll.width - 32
                    Repeater {
                        model: notices.items
                        ListRow {
                            required property string noticeId
                            required title
                            required subtitle
                            objectName: "notice_" + noticeId
                            onTapped: notices.openNotice(noticeId)
                        }
                    }
                }
            }
        }
    }

    // A notice opens inside the sheet this page may be in.
    NoticeDetailHost {}
}
