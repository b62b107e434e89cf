import QtQuick
import Tarnwick.Ui
import Tarnwick.Views

// The shell's pages by label, each by its view's type. A page not built yet has no entry: the
// shell does not offer it. Add a page here once its view exists.
NavigationPages {
    dashboard: Component {
        HomeView {}
    }
    proxies: Component {
        LinesView {}
    }
    services: Component {
        ServiceStatusSheet {}
    }
    servicesHeader: Component {
        HomeExitIpSection {}
    }
    tools: Component {
        GatewayAccountView {}
    }
    profiles: Component {
        ProfilesView {}
    }
}
