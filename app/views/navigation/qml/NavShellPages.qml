import QtQuick
import Tarnwick.Views.Account
import Tarnwick.Views.Backup
import Tarnwick.Views.Home
import Tarnwick.Views.Hotkeys
import Tarnwick.Views.Invite
import Tarnwick.Views.Lines
import Tarnwick.Views.Monitoring
import Tarnwick.Views.Notices
import Tarnwick.Views.Preferences
import Tarnwick.Views.Profiles
import Tarnwick.Views.Services
import Tarnwick.Views.Shared
import Tarnwick.Views.Shop
import Tarnwick.Views.Support

// The shell's page table: each page by its id and its view's type, the top-level pages, the
// pages one feature opens in another (ViewPages.open(PageId.About)) and the pages C++ opens
// (the shop's entries). A page gets its id once its view is built.
PageTable {
    PageEntry {
        page: PageId.Home
        HomeView {}
    }
    PageEntry {
        page: PageId.Lines
        LinesView {}
    }
    // The exit address's sheet opens from the page that shows the address.
    PageEntry {
        page: PageId.Services
        header: Component {
            HomeExitIpSection {
                ExitIpSheetHost {}
            }
        }
        ServiceStatusSheet {
            ExitIpSheetHost {}
        }
    }
    PageEntry {
        page: PageId.Me
        GatewayAccountView {}
    }
    PageEntry {
        page: PageId.Profiles
        ProfilesView {}
    }

    PageEntry {
        page: PageId.About
        AboutView {}
    }
    PageEntry {
        page: PageId.Advanced
        ToolsView {}
    }
    PageEntry {
        page: PageId.Support
        SupportView {}
    }
    PageEntry {
        page: PageId.Invite
        InviteView {}
    }
    PageEntry {
        page: PageId.Notices
        NoticesView {}
    }
    PageEntry {
        page: PageId.Troubleshoot
        TroubleshootPage {}
    }
    PageEntry {
        page: PageId.ProfilePreview
        ProfilePreviewView {}
    }
    PageEntry {
        page: PageId.Backup
        BackupAndRestoreView {}
    }
    PageEntry {
        page: PageId.HotKeys
        HotKeyView {}
    }
    PageEntry {
        page: PageId.Disclaimer
        DisclaimerView {}
    }
    PageEntry {
        page: PageId.Developer
        DeveloperView {}
    }

    PageEntry {
        page: PageId.Shop
        ShopEntry {}
    }
    PageEntry {
        page: PageId.TrafficShop
        ShopEntry {}
    }
    PageEntry {
        page: PageId.Renewal
        ShopEntry {}
    }
    PageEntry {
        page: PageId.ShopPage
        ShopView {
            property ViewRequest request: null
            mode: request ? request.mode : 0
        }
    }
    PageEntry {
        page: PageId.RenewSheet
        RenewSheet {}
    }
    PageEntry {
        page: PageId.TrafficSheet
        TrafficSheet {}
    }
}
