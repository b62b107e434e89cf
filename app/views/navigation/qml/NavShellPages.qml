import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Account
import Tarnwick.Views.Home
import Tarnwick.Views.Invite
import Tarnwick.Views.Lines
import Tarnwick.Views.Monitoring
import Tarnwick.Views.Navigation
import Tarnwick.Views.Notices
import Tarnwick.Views.Preferences
import Tarnwick.Views.Profiles
import Tarnwick.Views.Services
import Tarnwick.Views.Support

// The shell's pages by label, each by its view's type, and the pages one feature opens in another
// by id (ViewPages.page("about")). A page not built yet has no entry: the shell does not offer it.
// Add a page here once its view exists.
NavigationPages {
    dashboard: Component {
        HomeView {}
    }
    proxies: Component {
        LinesView {}
    }
    // The exit address's sheet opens from the page that shows the address.
    services: Component {
        ServiceStatusSheet {
            ExitIpSheetHost {}
        }
    }
    servicesHeader: Component {
        HomeExitIpSection {
            ExitIpSheetHost {}
        }
    }
    tools: Component {
        GatewayAccountView {}
    }
    profiles: Component {
        ProfilesView {}
    }

    about: Component {
        AboutView {}
    }
    advanced: Component {
        ToolsView {}
    }
    support: Component {
        SupportView {}
    }
    invite: Component {
        InviteView {}
    }
    notices: Component {
        NoticesView {}
    }
    troubleshoot: Component {
        TroubleshootPage {}
    }
    profilePreview: Component {
        ProfilePreviewView {}
    }
}
