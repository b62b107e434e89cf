import QtQuick
import Tarnwick.Views.Notices
import Tarnwick.Views.Shared

// The notice page the notice list's view model opens, pushed from where this host sits (inside
// the list's side sheet on a wide window).
ViewRequestHost {
    objectName: "noticeDetailHost"
    table: PageTable {
        PageEntry {
            page: PageId.NoticeDetail
            NoticeDetailView {
                property ViewRequest request: null
                opener: request ? request.model as NoticesModel : null
                noticeId: request ? request.key : ""
            }
        }
    }
}
