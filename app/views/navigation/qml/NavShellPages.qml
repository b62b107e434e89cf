import QtQuick
import Tarnwick.Views.Account
import Tarnwick.Views.Backup
import Tarnwick.Views.CoreSettings
import Tarnwick.Views.CustomProfile
import Tarnwick.Views.Home
import Tarnwick.Views.Hotkeys
import Tarnwick.Views.Invite
import Tarnwick.Views.Lines
import Tarnwick.Views.Monitoring
import Tarnwick.Views.Notices
import Tarnwick.Views.Preferences
import Tarnwick.Views.Profiles
import Tarnwick.Views.Resources
import Tarnwick.Views.Services
import Tarnwick.Views.Shared
import Tarnwick.Views.Shop
import Tarnwick.Views.Support

// The shell's page table: each page by its id and its view's type, the top-level pages, the
// pages one feature's view model opens in another and the shop's entries, all opened by id
// through the view requests. A page gets its id once its view is built; one opened by a request
// holds it as `request`.
PageTable {
    PageEntry {
        page: PageId.Home
        HomeView {
            property ViewRequest request: null
        }
    }
    PageEntry {
        page: PageId.Lines
        LinesView {
            property ViewRequest request: null
        }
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
            property ViewRequest request: null
            ExitIpSheetHost {}
        }
    }
    PageEntry {
        page: PageId.Me
        GatewayAccountView {
            property ViewRequest request: null
        }
    }
    PageEntry {
        page: PageId.Profiles
        ProfilesView {
            property ViewRequest request: null
        }
    }
    PageEntry {
        page: PageId.Resources
        ResourcesView {
            property ViewRequest request: null
        }
    }
    // The override scripts, opened from a profile's script extension and the settings.
    PageEntry {
        page: PageId.Scripts
        ScriptsPage {}
    }
    // The rules added before or after every profile's, opened from the global rules' switches
    // and the advanced-configuration menu.
    PageEntry {
        page: PageId.AddedRules
        AddedRulesPage {}
    }

    PageEntry {
        page: PageId.About
        AboutView {
            property ViewRequest request: null
        }
    }
    PageEntry {
        page: PageId.Advanced
        ToolsView {
            property ViewRequest request: null
        }
    }
    PageEntry {
        page: PageId.Support
        SupportView {
            property ViewRequest request: null
        }
    }
    PageEntry {
        page: PageId.Invite
        InviteView {
            property ViewRequest request: null
        }
    }
    PageEntry {
        page: PageId.Notices
        NoticesView {
            property ViewRequest request: null
            noticeId: request ? request.key : ""
        }
    }
    PageEntry {
        page: PageId.Troubleshoot
        TroubleshootPage {
            property ViewRequest request: null
        }
    }
    PageEntry {
        page: PageId.Backup
        BackupAndRestoreView {
            property ViewRequest request: null
        }
    }
    PageEntry {
        page: PageId.HotKeys
        HotKeyView {
            property ViewRequest request: null
        }
    }
    PageEntry {
        page: PageId.Disclaimer
        DisclaimerView {
            property ViewRequest request: null
        }
    }
    PageEntry {
        page: PageId.Developer
        DeveloperView {
            property ViewRequest request: null
        }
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

    PageEntry {
        page: PageId.LiveConnections
        ConnectionsPage {
            property ViewRequest request: null
        }
    }
    PageEntry {
        page: PageId.RecentRequests
        RequestsPage {
            property ViewRequest request: null
        }
    }
    PageEntry {
        page: PageId.DnsQueries
        DnsQueriesPage {
            property ViewRequest request: null
        }
    }
    PageEntry {
        page: PageId.Logs
        LogsPage {
            property ViewRequest request: null
        }
    }
    PageEntry {
        page: PageId.Sites
        SitesView {
            property ViewRequest request: null
        }
    }
    PageEntry {
        page: PageId.ServiceManage
        ServiceManageView {
            property ViewRequest request: null
        }
    }
    PageEntry {
        page: PageId.BackupAccount
        WebDAVForm {
            property ViewRequest request: null
            editing: request ? request.mode === 1 : false
        }
    }
    // The name-and-URL form any page's view model asks with (views/shared/named_url_request.h).
    PageEntry {
        page: PageId.NamedUrlForm
        NamedUrlSheet {}
    }
    PageEntry {
        page: PageId.GlobalDns
        GlobalDnsView {
            property ViewRequest request: null
        }
    }
    PageEntry {
        page: PageId.Theme
        ThemeView {
            property ViewRequest request: null
        }
    }
    PageEntry {
        page: PageId.FontFamily
        FontFamilyView {
            property ViewRequest request: null
        }
    }
    PageEntry {
        page: PageId.CustomColor
        CustomColorSheet {
            initialColor: request && request.key !== "" ? request.key : "#ff0f6b57"
        }
    }
    PageEntry {
        page: PageId.GeneralSettings
        GeneralSettingsView {
            property ViewRequest request: null
        }
    }
    PageEntry {
        page: PageId.PortForm
        PortFormSheet {}
    }
    PageEntry {
        page: PageId.NetworkSettings
        NetworkSettingsView {
            property ViewRequest request: null
        }
    }
    // The custom proxy pool (a custom profile's page and the custom-resources menu open it) and
    // the editor of one of its proxies, opened by the pool's view model.
    PageEntry {
        page: PageId.CustomProxies
        CustomProxiesPage {}
    }
    PageEntry {
        page: PageId.CustomProxyEditor
        EditCustomProxyView {
            property ViewRequest request: null
            proxyId: request ? request.key : ""
        }
    }
    // The core settings' two menus, opened from the Advanced hub.
    PageEntry {
        page: PageId.AdvancedConfig
        ConfigMenuView {
            property ViewRequest request: null
            menu: ConfigMenuModel.AdvancedConfig
        }
    }
    PageEntry {
        page: PageId.CustomResources
        ConfigMenuView {
            property ViewRequest request: null
            menu: ConfigMenuModel.CustomResources
        }
    }
    PageEntry {
        page: PageId.RuleProviders
        RuleProvidersPage {}
    }
    PageEntry {
        page: PageId.UserAgents
        UserAgentsPage {}
    }
    PageEntry {
        page: PageId.OnDemand
        OnDemandView {}
    }
    PageEntry {
        page: PageId.Filters
        FiltersPage {}
    }
    PageEntry {
        page: PageId.FilterForm
        FilterFormSheet {}
    }
    // The icon sets and one set's preview, opened from the resources page.
    PageEntry {
        page: PageId.IconSets
        IconSetsPage {}
    }
    PageEntry {
        page: PageId.IconSetPreview
        IconSetPreviewPage {
            property ViewRequest request: null
            setId: request ? request.key : ""
        }
    }
}
