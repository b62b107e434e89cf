import QtQuick
import Tarnwick.Views.Invite
import Tarnwick.Views.Shared
import Tarnwick.Views.Shop
import Tarnwick.Views.Support

// The views C++ opens by kind through view requests, each by its type. A kind not built yet has
// no entry: its request fails loudly and nothing offers it. Add a view here once it exists.
ViewRequestViews {
    shop: Component {
        ShopEntry {}
    }
    trafficShop: Component {
        ShopEntry {}
    }
    renewal: Component {
        ShopEntry {}
    }
    shopPage: Component {
        ShopView {
            property ViewRequest request: null
            mode: request ? request.mode : 0
        }
    }
    renewSheet: Component {
        RenewSheet {}
    }
    trafficSheet: Component {
        TrafficSheet {}
    }
    invitePage: Component {
        InviteView {}
    }
    supportPage: Component {
        SupportView {}
    }
}
