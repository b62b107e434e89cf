// Home actions: what the home, lines and service pages hand to neighbours (the gateway session,
// the shop, the update check, the account pages), and the clock they compare expiries with. The
// application binds what exists; the rest fails loudly and is not offered.
#pragma once

#include <concepts>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "gateway/gateway_account_records.h"
#include "gateway/gateway_content_records.h"
#include "platform/async/future.h"
#include "platform/state/container.h"
#include "platform/state/provider.h"

namespace tw::home {

// The account pages a quick link opens.
enum class AccountPage { invite, support };

// A neighbour's entry point. Bound to a function it is built; the default is not, fails loudly
// when called, and the views offer nothing that would call it.
template <class Signature>
class Neighbour;

template <class... A>
class Neighbour<async::Future<void>(A...)> {
 public:
  Neighbour() = default;
  template <class F>
    requires(!std::same_as<std::decay_t<F>, Neighbour> &&
             std::is_invocable_r_v<async::Future<void>, F&, A...>)
  Neighbour(F fn) : fn_(std::move(fn)), built_(true) {}  // NOLINT: bound by assignment

  // "<what> is not available in this build", for the log; a user never gets to call it.
  static Neighbour missing(std::string what) {
    Neighbour n([what = std::move(what)](A...) {
      return async::makeFailedFuture<void>(
          std::make_exception_ptr(std::logic_error(what + " is not available in this build")));
    });
    n.built_ = false;
    return n;
  }

  async::Future<void> operator()(A... args) const { return fn_(std::forward<A>(args)...); }
  bool built() const { return built_; }

 private:
  std::function<async::Future<void>(A...)> fn_;
  bool built_ = false;
};

struct HomeActions {
  // Fetches the account again and re-installs the gateway profile.
  Neighbour<async::Future<void>(state::Container&)> refreshSession;
  Neighbour<async::Future<void>(state::Container&, const gateway::AccountCard&, bool renew)>
      openShop;
  Neighbour<async::Future<void>(state::Container&, const gateway::AccountCard&)> openTrafficShop;
  // The update check the user asked for.
  Neighbour<async::Future<void>(state::Container&)> checkUpdate;
  Neighbour<async::Future<void>(state::Container&, const gateway::GatewayNotice&)> openNotice;
  Neighbour<async::Future<void>(state::Container&, AccountPage)> openAccountPage;
  // The exit-address sheet of a probe key ("" the current route, else a node).
  Neighbour<async::Future<void>(state::Container&, const std::string&)> openExitIpSheet;
  bool isTv = false;
};

extern const state::Provider<HomeActions> homeActionsProvider;

// Whether support has answered a ticket that is still open, by the loaded ticket list (which it
// keeps watched); false while the list loads or after it failed.
extern const state::Provider<bool> hasSupportReplyProvider;

// Wall-clock time for expiry comparisons; tests give a fixed one.
using HomeClock = std::function<gateway::UtcTime()>;
extern const state::Provider<HomeClock> homeClockProvider;

// The address of the service's common-apps page.
std::string commonAppsUrl();

}  // namespace tw::home
