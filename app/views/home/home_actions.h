// Home actions: what the home, lines and service pages hand to neighbours (the gateway session,
// the shop, the update check, the account pages), and the clock they compare expiries with. The
// application binds what exists; the rest fails loudly.
#pragma once

#include <functional>
#include <string>

#include "gateway/gateway_account_records.h"
#include "gateway/gateway_content_records.h"
#include "platform/async/future.h"
#include "platform/state/container.h"
#include "platform/state/provider.h"

namespace tw::home {

// The account pages a quick link opens.
enum class AccountPage { invite, support };

struct HomeActions {
  // Fetches the account again and re-installs the gateway profile.
  std::function<async::Future<void>(state::Container&)> refreshSession;
  std::function<async::Future<void>(state::Container&, const gateway::AccountCard&, bool renew)>
      openShop;
  std::function<async::Future<void>(state::Container&, const gateway::AccountCard&)>
      openTrafficShop;
  // The update check the user asked for.
  std::function<async::Future<void>(state::Container&)> checkUpdate;
  std::function<async::Future<void>(state::Container&, const gateway::GatewayNotice&)> openNotice;
  std::function<async::Future<void>(state::Container&, AccountPage)> openAccountPage;
  // The exit-address sheet of a probe key ("" the current route, else a node).
  std::function<async::Future<void>(state::Container&, const std::string&)> openExitIpSheet;
  bool isTv = false;
};

extern const state::Provider<HomeActions> homeActionsProvider;

// Whether support has answered and the user has not read it yet; false until the support
// pages bind it.
extern const state::Provider<bool> hasSupportReplyProvider;

// Wall-clock time for expiry comparisons; tests give a fixed one.
using HomeClock = std::function<gateway::UtcTime()>;
extern const state::Provider<HomeClock> homeClockProvider;

// The address of the service's common-apps page.
std::string commonAppsUrl();

}  // namespace tw::home
