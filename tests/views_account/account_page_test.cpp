// The "Me" page's model: the cache of the last load, the failed first load, the account's title,
// the devices with unbinding and the cooldown, and one guarded operation at a time.
#include <gtest/gtest.h>

#include <deque>

#include "gateway/gateway_exceptions.h"
#include "l10n/app_localizations.h"
#include "platform/async/promise.h"
#include "platform/async/virtual_scheduler.h"
#include "platform/state/container.h"
#include "providers/gateway/gateway_session.h"
#include "providers/global_state.h"
#include "providers/user_messenger.h"
#include "views/account/account_page_model.h"
#include "views/account/account_services.h"

namespace tw::account::test {
namespace {

struct Shown : UserMessenger {
  std::vector<std::string> alerts;
  void showErrorNotifier(const std::string& text) override { alerts.push_back(text); }
  void showNotifier(const std::string&) override {}
  void showAlert(const std::string&, const std::string& text) override { alerts.push_back(text); }
  void showFailures(const std::vector<UpdatingMessage>&) override {}
};

// Every call is held until the test answers it.
struct ScriptedSession {
  std::vector<std::string> calls;
  std::deque<async::Promise<gateway::AccountOverview>> accounts;
  std::deque<async::Promise<gateway::DeviceList>> devices;
  std::deque<async::Promise<gateway::UnbindResult>> unbinds;
  std::deque<async::Promise<void>> refreshes;

  std::shared_ptr<const AccountServices> services() {
    auto s = std::make_shared<AccountServices>();
    s->fetchAccount = [this] {
      calls.push_back("account");
      accounts.emplace_back();
      return accounts.back().future();
    };
    s->fetchDevices = [this] {
      calls.push_back("devices");
      devices.emplace_back();
      return devices.back().future();
    };
    s->unbind = [this](std::string id) {
      calls.push_back("unbind " + id);
      unbinds.emplace_back();
      return unbinds.back().future();
    };
    s->signOut = [this] {
      calls.push_back("signOut");
      return async::makeReadyFuture();
    };
    s->refresh = [this] {
      calls.push_back("refresh");
      refreshes.emplace_back();
      return refreshes.back().future();
    };
    return s;
  }
};

gateway::AccountOverview overviewOf(gateway::Json account, gateway::Json card = nullptr) {
  gateway::Json j = {{"account", account}};
  if (!card.is_null()) j["card"] = card;
  return gateway::AccountOverview::fromJson(j);
}

gateway::DeviceList deviceListOf(gateway::Json next = nullptr) {
  gateway::Json j = {{"devices",
                      {{{"id", "d1"}, {"category", "pc"}, {"model", "ThinkPad"}, {"current", true}},
                       {{"id", "d2"}, {"category", "phone"}, {"platform", "ios"}}}}};
  if (!next.is_null()) j["unbind"] = {{"next_allowed_at", next}};
  return gateway::DeviceList::fromJson(j);
}

class AccountPage : public ::testing::Test {
 protected:
  AccountPage() {
    AppLocalizations::load(l10n::Locale{"en", "", ""});
    previousMessenger_ = globalState().messenger;
    previousContainer_ = globalState().container;
    globalState().messenger = &shown;
    GatewaySessionState s;
    s.ready = true;
    s.signedIn = true;
    s.account = gateway::GatewayAccount{};
    s.account->id = "acc-1";
    container = std::make_unique<state::Container>(
        std::vector<state::Override>{gatewaySessionProvider.overrideWithValue(s),
                                     accountServicesProvider.overrideWithValue(session.services())},
        scheduler);
    globalState().container = container.get();
  }
  ~AccountPage() override {
    container.reset();
    globalState().messenger = previousMessenger_;
    globalState().container = previousContainer_;
  }
  void answer(gateway::AccountOverview o, gateway::DeviceList d) {
    session.accounts.back().setValue(std::move(o));
    session.devices.back().setValue(std::move(d));
    scheduler.runUntilIdle();
  }

  async::VirtualScheduler scheduler;
  ScriptedSession session;
  Shown shown;
  std::unique_ptr<state::Container> container;

 private:
  UserMessenger* previousMessenger_ = nullptr;
  state::Container* previousContainer_ = nullptr;
};

const gateway::Json kCard = {
    {"expired", false},
    {"account_traffic", {{"used_bytes", 1073741824}, {"total_bytes", 10737418240}}},
    {"devices", {{"limit", 3}, {"bound", 2}}},
    {"benefits", {"Streaming", "AI"}}};

TEST_F(AccountPage, ASecondOpeningShowsTheLastDataAtOnceThenTheFreshOne) {
  {
    AccountPageModel first;
    first.runOn(*container);
    EXPECT_EQ(first.status(), "loading");
    EXPECT_EQ(session.calls, (std::vector<std::string>{"account", "devices"}));
    answer(overviewOf({{"id", "acc-1"}, {"username", "old"}}, kCard), deviceListOf());
    EXPECT_EQ(first.accountTitle(), "old");
  }
  AccountPageModel second;
  second.runOn(*container);
  EXPECT_EQ(second.status(), "loaded");
  EXPECT_EQ(second.accountTitle(), "old");
  answer(overviewOf({{"id", "acc-1"}, {"username", "new"}}, kCard), deviceListOf());
  EXPECT_EQ(second.accountTitle(), "new");
}

TEST_F(AccountPage, TheCacheOfAnotherAccountIsIgnored) {
  container->notifier(accountCacheProvider)
      .setValue(AccountCache{"acc-other", overviewOf({{"id", "acc-other"}}), deviceListOf()});
  AccountPageModel page;
  page.runOn(*container);
  EXPECT_EQ(page.status(), "loading");
}

TEST_F(AccountPage, AFailedFirstLoadShowsItsTextAndRetryLoadsAgain) {
  AccountPageModel page;
  page.runOn(*container);
  session.accounts.back().setError(
      std::make_exception_ptr(gateway::GatewayUnreachableException({})));
  session.devices.back().setValue(deviceListOf());
  scheduler.runUntilIdle();
  EXPECT_EQ(page.status(), "failed");
  EXPECT_EQ(page.failureText(), "Cannot reach the service. Check the network and try again.");
  page.load();
  EXPECT_EQ(page.status(), "loading");
  answer(overviewOf({{"id", "acc-1"}}), deviceListOf());
  EXPECT_EQ(page.status(), "loaded");

  // A later failure keeps what is shown, without a word.
  page.load();
  session.accounts.back().setError(std::make_exception_ptr(std::runtime_error("x")));
  session.devices.back().setValue(deviceListOf());
  scheduler.runUntilIdle();
  EXPECT_EQ(page.status(), "loaded");
  EXPECT_TRUE(shown.alerts.empty());
}

TEST_F(AccountPage, TheTitleFallsBackFromNameToMailToPhoneToId) {
  struct Case {
    gateway::Json account;
    QString title, subtitle;
  };
  const std::vector<Case> cases = {
      {{{"id", "acc-1"}, {"username", "ann"}, {"email", "a@x.test"}},
       "ann",
       "\u2066a@x.test\u2069"},
      {{{"id", "acc-1"}, {"email", "a@x.test"}, {"phone", "+1 555"}},
       "a@x.test",
       "\u2066a@x.test\u2069 · \u2066+1\u00A0555\u2069"},
      {{{"id", "acc-1"}}, "acc-1", ""},
  };
  for (const Case& c : cases) {
    AccountPageModel page;
    page.runOn(*container);
    answer(overviewOf(c.account), deviceListOf());
    EXPECT_EQ(page.accountTitle(), c.title);
    EXPECT_EQ(page.accountSubtitle(), c.subtitle);
  }
}

TEST_F(AccountPage, TheCardDecidesTheDataRowsAndTheDevicesTitle) {
  AccountPageModel page;
  page.runOn(*container);
  answer(overviewOf({{"id", "acc-1"}}, kCard), deviceListOf());
  EXPECT_EQ(page.devicesTitle(), "Devices 2 / 3");
  EXPECT_EQ(page.trafficText(), "1GB / 10GB");
  EXPECT_EQ(page.benefitsText(), "Streaming · AI");
  EXPECT_TRUE(page.canBuyTraffic());
  auto* rows = qobject_cast<views::ValueRowsModel*>(page.devices());
  ASSERT_EQ(rows->count(), 2);
  EXPECT_EQ(rows->value(0, "name").toString(), "ThinkPad (This device)");

  gateway::Json expired = kCard;
  expired["expired"] = true;
  expired["account_traffic"] = {{"used_bytes", 0}, {"total_bytes", 0}};
  expired["devices"] = {{"limit", 0}, {"bound", 2}};
  page.load();
  answer(overviewOf({{"id", "acc-1"}}, expired), deviceListOf());
  EXPECT_EQ(page.devicesTitle(), "Devices");
  EXPECT_EQ(page.trafficText(), "");
  EXPECT_FALSE(page.canBuyTraffic());
}

TEST_F(AccountPage, UnbindingAnotherDeviceReloadsAndACooldownIsToldWithItsTime) {
  AccountPageModel page;
  page.runOn(*container);
  answer(overviewOf({{"id", "acc-1"}}), deviceListOf("2026-12-20T10:00:00Z"));
  EXPECT_TRUE(page.cooldownFooter().startsWith("Next self-service unbind: \u20662026-12-"));
  EXPECT_TRUE(page.unbindQuestion("d2").startsWith("Unbind Phone?"));

  page.unbind("d2");
  EXPECT_TRUE(page.busy());
  page.unbind("d1");  // ignored while busy
  session.unbinds.back().setValue(gateway::UnbindResult{false});
  scheduler.runUntilIdle();
  EXPECT_FALSE(page.busy());
  EXPECT_EQ(session.calls.back(), "devices");
  EXPECT_EQ(std::count(session.calls.begin(), session.calls.end(), "unbind d1"), 0);
  answer(overviewOf({{"id", "acc-1"}}), deviceListOf());

  page.unbind("d2");
  session.unbinds.back().setError(std::make_exception_ptr(gateway::GatewayApiException(
      429, gateway::GatewayErrorCode::unbindCooldown, "UNBIND_COOLDOWN", "",
      {{"next_unbind_at", "2026-12-20T10:00:00Z"}}, std::nullopt)));
  scheduler.runUntilIdle();
  ASSERT_EQ(shown.alerts.size(), 1u);
  EXPECT_NE(shown.alerts[0].find("Next self-service unbind"), std::string::npos);
  EXPECT_EQ(page.status(), "loaded");

  // Unbinding this device signs it out: nothing is loaded after it.
  const auto before = session.calls.size();
  page.unbind("d1");
  session.unbinds.back().setValue(gateway::UnbindResult{true});
  scheduler.runUntilIdle();
  EXPECT_EQ(session.calls.size(), before + 1);
}

TEST_F(AccountPage, TwoQuickRefreshesRunOne) {
  AccountPageModel page;
  page.runOn(*container);
  answer(overviewOf({{"id", "acc-1"}}), deviceListOf());
  page.refresh();
  page.refresh();
  EXPECT_EQ(std::count(session.calls.begin(), session.calls.end(), "refresh"), 1);
  session.refreshes.back().setValue();
  scheduler.runUntilIdle();
  EXPECT_EQ(session.calls.back(), "devices");
  EXPECT_FALSE(page.busy());
}

}  // namespace
}  // namespace tw::account::test
