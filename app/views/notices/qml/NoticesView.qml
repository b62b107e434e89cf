import QtQuick
import Tarnwick.Ui
import Tarnwick.Views

// The notice list page: the service's notices, newest as it orders them; a tap opens one.
Item {
    id: page

    NoticesModel {
        id: notices
    }

    Item {
        id: bar
        width: page.width
        height: 64
        AppText {
            anchors.centerIn: parent
            role: AppTextStyle.Headline
            emphasized: true
            text: Texts.mineNotices
        }
    }

    Item {
        anchors.fill: parent
        anchors.topMargin: bar.height

        CommonCircleLoading {
            anchors.centerIn: parent
            visible: notices.status === "loading"
            size: 32
        }
        NoticesCentered {
            anchors.fill: parent
            visible: notices.status === "empty" || notices.status === "failed"
            text: notices.status === "failed" ? notices.failureText : Texts.noticesEmpty
            retryable: notices.status === "failed"
            onRetry: notices.retry()
        }
        Flickable {
            anchors.fill: parent
            visible: notices.status === "loaded"
            contentHeight: list.height + 32
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ListSection {
                id: list
                x: 16
                width: parent.width - 32
                Repeater {
                    model: notices.items
                    ListRow {
                        required property var modelData
                        required property int index
                        objectName: "notice_" + modelData.id
                        title: modelData.title
                        subtitle: modelData.subtitle
                        onTapped: BaseNavigator.push(page, detailPage,
                                                     { notice: notices.notice(index) })
                    }
                }
            }
        }
    }

    Component {
        id: detailPage
        NoticeDetailView {}
    }
}
