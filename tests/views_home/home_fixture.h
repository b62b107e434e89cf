// HomeFixture: the holders the home, lines and service pages read, as plain values a test sets,
// a scripted core for the probes, fake neighbour actions and a fixed clock.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gateway/gateway_time.h"
#include "platform/async/promise.h"
#include "platform/state/container.h"
#include "providers/app/runtime_providers.h"
#include "providers/app/value_holder.h"
#include "providers/config/settings_providers.h"
#include "providers/gateway/gateway_data_holders.h"
#include "providers/gateway/gateway_session.h"
#include "providers/global_state.h"
#include "providers/setup/profile_lookups.h"
#include "providers/state/route/outbound_ip_probe.h"
#include "providers/state/route/route_core.h"
#include "providers/state/route/route_tracker.h"
#include "providers/state/route/service_status.h"
#include "providers_route/fake_route_core.h"
#include "views/shared/home_actions.h"

namespace tw::test {

// The last argument is what a holder starts with, so a fresh container has no profile, card,
// notices, lines or support reply until a test calls setValue on the matching notifier.
TW_VALUE_HOLDER(TestProfile, std::optional<Profile>, std::nullopt);
TW_VALUE_HOLDER(TestCard, std::optional<gateway::AccountCard>, std::nullopt);
TW_VALUE_HOLDER(TestNotices, std::vector<gateway::GatewayNotice>, {});
TW_VALUE_HOLDER(TestLines, std::optional<gateway::LineList>, std::nullopt);
TW_VALUE_HOLDER(TestSupportReply, bool, false);

// Tests set some holders before a model watches them, as when setCard runs ahead of
// HomeBannersModel. The lifetime is keepAlive so that such a value outlasts the time without a
// listener.
inline const state::NotifierProvider<TestProfile> testProfileProvider("testProfile",
                                                                      state::Lifetime::keepAlive);
inline const state::NotifierProvider<TestCard> testCardProvider("testCard",
                                                                state::Lifetime::keepAlive);
inline const state::NotifierProvider<TestNotices> testNoticesProvider("testNotices",
                                                                      state::Lifetime::keepAlive);
inline const state::NotifierProvider<TestLines> testLinesProvider("testLines",
                                                                  state::Lifetime::keepAlive);
inline const state::NotifierProvider<TestSupportReply> testSupportReplyProvider(
    "testSupportReply", state::Lifetime::keepAlive);

// Answers the exit-address check with `answer`, or fails when it is none.
struct FakeExitIps final : ExitIpGateway {
  // When this is empty the check still completes normally: the future is ready and holds nullopt.
  // No exception is involved.
  std::optional<gateway::ExitIp> answer;
  int fetches = 0;
  bool exitIpEnabled() const override { return true; }
  async::Future<std::optional<gateway::ExitIp>> fetchExitIp(
      std::shared_ptr<gateway::GatewayTransport>) override {
    // Counted before the answer is built, so a check that comes back empty is counted too.
    ++fetches;
    return async::makeReadyFuture(answer);
  }
};

// What the pages handed to their neighbours.
struct FakeNeighbours {
  // Counts calls to refreshSession, held ones included, so a test can tell a dropped request from
  // one still waiting.
  int refreshes = 0;
  // One promise for each held refresh, in call order. The test ends a refresh itself, with
  // setValue for success or setException for a failure.
  std::vector<async::Promise<void>> pendingRefreshes;
  // Read at the moment of the call. Switching it changes later refreshes, while futures already
  // handed out keep waiting for their promise.
  bool holdRefreshes = false;
  // One text per action in the order the actions ran, for example "renew Pro" or "notice b".
  // Refreshes are not listed here, they have their own counter.
  std::vector<std::string> calls;
  std::vector<async::Promise<void>> pendingShops;
  // Holds all the recorded actions, not just the shop: an update check or a support page waits on
  // pendingShops as well.
  bool holdShops = false;
};

struct Recorded : UserMessenger {
  // Notifiers and alerts share this list, so a test sees the text and its order but not which kind
  // was shown. Alert titles and the messages given to showFailures are not kept.
  std::vector<std::string> errors;
  void showErrorNotifier(const std::string& text) override { errors.push_back(text); }
  void showNotifier(const std::string& text) override { errors.push_back(text); }
  void showAlert(const std::string&, const std::string& text) override { errors.push_back(text); }
  void showFailures(const std::vector<UpdatingMessage>&) override {}
};

// The home clock returns this same instant throughout, even when the virtual scheduler advances.
// Expiry and reset times are therefore written as offsets from it, such as kTestNow + 20h.
inline const gateway::UtcTime kTestNow = gateway::fromUnixSeconds(1'800'000'000);

// The lambdas hold shared pointers, so the fakes live as long as the overrides while the test
// reads the same objects from its side. `bound` is copied during the call and need not outlive it;
// when null, the recording actions are used.
inline std::vector<state::Override> homeOverrides(
    const std::shared_ptr<FakeNeighbours>& n, const std::shared_ptr<testing::FakeRouteCore>& core,
    const std::shared_ptr<FakeExitIps>& exits,
    const std::shared_ptr<std::vector<std::string>>& dismissed,
    const home::HomeActions* bound = nullptr) {
  home::HomeActions actions;
  actions.refreshSession = [n](state::Container&) {
    ++n->refreshes;
    if (!n->holdRefreshes) return async::makeReadyFuture();
    n->pendingRefreshes.emplace_back();
    return n->pendingRefreshes.back().future();
  };
  // Copied into each action below, yet all copies share one FakeNeighbours. The text is stored
  // before the hold is looked at, so a held action already shows in `calls`.
  auto record = [n](std::string what) {
    n->calls.push_back(std::move(what));
    if (!n->holdShops) return async::makeReadyFuture();
    n->pendingShops.emplace_back();
    return n->pendingShops.back().future();
  };
  // The flag picks the first word: with plan "Pro", true records "renew Pro" and false records
  // "shop Pro".
  actions.openShop = [record](state::Container&, const gateway::AccountCard& c, bool renew) {
    return record(std::string(renew ? "renew " : "shop ") + c.planName);
  };
  actions.openTrafficShop = [record](state::Container&, const gateway::AccountCard& c) {
    return record("traffic " + c.planName);
  };
  actions.checkUpdate = [record](state::Container&) { return record("update"); };
  actions.openNotice = [record](state::Container&, const gateway::GatewayNotice& notice) {
    return record("notice " + notice.id);
  };
  // Any page other than invite is recorded as "support".
  actions.openAccountPage = [record](state::Container&, home::AccountPage page) {
    return record(page == home::AccountPage::invite ? "invite" : "support");
  };
  // The quotes keep an empty key visible, as "exit ip ''".
  actions.openExitIpSheet = [record](state::Container&, const std::string& key) {
    return record("exit ip '" + key + "'");
  };
  // Load and save work on the vector the test holds, so a test can read what was dismissed. Save
  // replaces the whole list and reports success.
  auto store = std::make_shared<DismissedNoticesStore>();
  store->load = [dismissed] { return *dismissed; };
  store->save = [dismissed](const std::vector<std::string>& ids) {
    *dismissed = ids;
    return true;
  };
  // Providers that watch a test holder are computed again when the test sets that holder. The
  // session has no holder of its own: it starts as a default state and tests replace it through
  // its own notifier.
  return {
      gatewaySessionProvider.overrideWithValue(GatewaySessionState{}),
      currentProfileProvider.overrideWith(
          [](state::Ref& r) { return r.watch(testProfileProvider); }),
      gatewayAccountCardProvider.overrideWith(
          [](state::Ref& r) { return async::makeReadyFuture(r.watch(testCardProvider)); }),
      gatewayNoticesProvider.overrideWith([](state::Ref& r) {
        // The notices are wrapped in a page because that is the shape the provider delivers; the
        // other page fields keep their defaults.
        gateway::GatewayPage<gateway::GatewayNotice> page;
        page.items = r.watch(testNoticesProvider);
        return async::makeReadyFuture(std::optional(page));
      }),
      gatewayLinesProvider.overrideWith(
          [](state::Ref& r) { return async::makeReadyFuture(r.watch(testLinesProvider)); }),
      dismissedNoticesStoreProvider.overrideWithValue(store),
      // The recording fakes, or the actions the app binds when a test gives them.
      home::homeActionsProvider.overrideWithValue(bound ? *bound : actions),
      home::hasSupportReplyProvider.overrideWith(
          [](state::Ref& r) { return r.watch(testSupportReplyProvider); }),
      home::homeClockProvider.overrideWithValue([] { return kTestNow; }),
      routeCoreProvider.overrideWithValue(core),
      exitIpGatewayProvider.overrideWithValue(exits),
      serviceCheckListProvider.overrideWithValue(std::nullopt),
  };
}

}  // namespace tw::test
