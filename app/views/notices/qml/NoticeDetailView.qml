import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Notices

// The page of one notice: what the opener knew at once, the full text when it arrives.
Item {
    id: page

    // The list it was opened from and the notice's id there.
    property NoticesModel opener
    property string noticeId

    NoticeDetailModel {
        id: detail
        opener: page.opener
        noticeId: page.noticeId
    }

    CommonScaffold {
        anchors.fill: parent
        title: Texts.mineNotices

        Flickable {
            id: scroll
            anchors.fill: parent
            contentWidth: width
            contentHeight: column.y + column.height + LayoutContext.bottomInset + 32
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            Column {
                id: column
                width: Math.min(480, scroll.width - 32)
                x: (scroll.width - width) / 2
                y: LayoutContext.sectionsTopPadding
                spacing: 12
                AppText {
                    objectName: "noticeTitle"
                    width: column.width
                    role: AppTextStyle.Title2
                    wrapMode: Text.Wrap
                    text: detail.title
                }
                AppText {
                    objectName: "noticeDate"
                    visible: detail.date !== ""
                    role: AppTextStyle.Footnote
                    color: Theme.colors.onSurfaceVariant
                    text: detail.date
                }
                CommonCircleLoading {
                    visible: detail.state === NoticeDetailModel.Loading
                    size: 24
                }
                TextEdit {
                    objectName: "noticeBody"
                    // Read as the notice's text, not as an empty field.
                    Accessible.role: Accessible.StaticText
                    Accessible.name: detail.body
                    visible: detail.body !== ""
                    width: column.width
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.Wrap
                    textFormat: TextEdit.PlainText
                    font: Theme.theme.font(AppTextStyle.Body, false, MediaScope.textScale)
                    color: Theme.colors.onSurface
                    selectionColor: Theme.colors.primaryContainer
                    selectedTextColor: Theme.colors.onPrimaryContainer
                    text: detail.body
                }
                AppText {
                    visible: detail.state === NoticeDetailModel.Failed
                    width: column.width
                    role: AppTextStyle.Footnote
                    color: Theme.colors.onSurfaceVariant
                    wrapMode: Text.Wrap
                    text: detail.failureText
                }
            }
        }
    }
}
