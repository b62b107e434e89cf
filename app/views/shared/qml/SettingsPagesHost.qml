import QtQuick
import Tarnwick.ViewKit
import Tarnwick.Views.Shared

// The settings kit's pages, from this host's place: a list or a map row's editor and a settings
// page's add sheet, each over what its request was opened with.
ViewRequestHost {
    table: PageTable {
        PageEntry {
            page: PageId.SettingsEditor
            ListEditView {
                property ViewRequest request: null
                editor: request ? request.model as EditorRoute : null
            }
        }
        PageEntry {
            page: PageId.SettingsAddSheet
            SettingsAddSheet {
                property ViewRequest request: null
                page: request ? request.model as SettingsPage : null
            }
        }
    }
}
