import QtQuick
import Tarnwick.Views.Shared
import Tarnwick.Views.Support

// The pages the inquiry list's view model opens, from where this host sits (inside the list's
// side sheet on a wide window): the new inquiry's sheet and an inquiry's thread.
ViewRequestHost {
    objectName: "supportPagesHost"
    table: PageTable {
        PageEntry {
            page: PageId.SupportInquiry
            NewInquiryForm {
                property ViewRequest request: null
                list: request ? request.model as SupportListModel : null
            }
        }
        PageEntry {
            page: PageId.SupportThread
            SupportThreadView {
                property ViewRequest request: null
                ticket: request ? request.ticket : undefined
            }
        }
    }
}
