#include "views/shared/home_actions.h"

#include "gateway/gateway_time.h"
#include "providers/gateway/gateway_session.h"

namespace tw::home {

const state::Provider<HomeActions> homeActionsProvider(
    "homeActionsProvider", state::Lifetime::keepAlive, [](state::Ref&) {
      HomeActions a;
      a.refreshSession = [](state::Container& c) {
        return c.notifier(gatewaySessionProvider).refresh();
      };
      a.openShop = decltype(a.openShop)::missing("The shop");
      a.openTrafficShop = decltype(a.openTrafficShop)::missing("The shop's traffic packs");
      a.checkUpdate = decltype(a.checkUpdate)::missing("The update check");
      a.openNotice = decltype(a.openNotice)::missing("The notice page");
      a.openAccountPage = decltype(a.openAccountPage)::missing("The invitation and support pages");
      a.openExitIpSheet = decltype(a.openExitIpSheet)::missing("The exit address sheet");
      return a;
    });

const state::Provider<bool> hasSupportReplyProvider("hasSupportReplyProvider",
                                                    state::Lifetime::keepAlive,
                                                    [](state::Ref&) { return false; });

const state::Provider<HomeClock> homeClockProvider("homeClockProvider", state::Lifetime::keepAlive,
                                                   [](state::Ref&) -> HomeClock {
                                                     return [] { return gateway::systemUtcNow(); };
                                                   });

std::string commonAppsUrl() { return "https://tarnwick.com/#apps"; }

}  // namespace tw::home
