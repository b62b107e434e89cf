/*
 * Supplies the default actions the home pages start, with the support flag and the clock. Of the
 * actions only the session refresh does work here; the others answer with a failed future carrying
 * a readable message, so a caller meets the error where it would meet that of an action that ran
 * and failed.
 */
#include "views/home/home_actions.h"

#include "common/base/message_exception.h"
#include "gateway/gateway_time.h"
#include "providers/gateway/gateway_session.h"

namespace tw::home {

namespace {

// The argument types must be spelled out at each use, as nothing passed in reveals them. The text
// moves into the closure because the function outlives this call; "The shop" yields "The shop is
// not available in this build".
template <class... A>
std::function<async::Future<void>(A...)> missing(std::string what) {
  return [what = std::move(what)](A...) -> async::Future<void> {
    return async::makeFailedFuture<void>(
        std::make_exception_ptr(MessageException(what + " is not available in this build")));
  };
}

}  // namespace

const state::Provider<HomeActions> homeActionsProvider(
    "homeActionsProvider", state::Lifetime::keepAlive, [](state::Ref&) {
      HomeActions a;
      a.refreshSession = [](state::Container& c) {
        return c.notifier(gatewaySessionProvider).refresh();
      };
      a.openShop = missing<state::Container&, const gateway::AccountCard&, bool>("The shop");
      a.openTrafficShop = missing<state::Container&, const gateway::AccountCard&>("The shop");
      a.checkUpdate = missing<state::Container&>("The update check");
      a.openNotice = missing<state::Container&, const gateway::GatewayNotice&>("The notice page");
      a.openAccountPage = [](state::Container&, AccountPage page) -> async::Future<void> {
        const std::string what =
            page == AccountPage::invite ? "The invitations page" : "The support page";
        return async::makeFailedFuture<void>(
            std::make_exception_ptr(MessageException(what + " is not available in this build")));
      };
      a.openExitIpSheet = missing<state::Container&, const std::string&>("The exit address sheet");
      return a;
    });

const state::Provider<bool> hasSupportReplyProvider("hasSupportReplyProvider",
                                                    state::Lifetime::keepAlive,
                                                    [](state::Ref&) { return false; });

const state::Provider<HomeClock> homeClockProvider("homeClockProvider", state::Lifetime::keepAlive,
                                                   [](state::Ref&) -> HomeClock {
                                                     // The provider holds a function and not a time, so a
                                                     // reader gets the present moment at each call and
                                                     // not the moment the provider was built.
                                                     return [] { return gateway::systemUtcNow(); };
                                                   });

std::string commonAppsUrl() { return "https://tarnwick.com/#apps"; }

}  // namespace tw::home
