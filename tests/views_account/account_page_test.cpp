// The "Me" page's model: the cache of the last load, the failed first load, the account's title,
// the devices with unbinding and the cooldown, and one guarded operation at a time.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QUrl>
#include <deque>
#include <unistd.h>

#include "gateway/gateway_exceptions.h"
#include "l10n/app_localizations.h"
#include "platform/async/promise.h"
#include "platform/async/virtual_scheduler.h"
#include "platform/state/container.h"
#include "providers/app/runtime_providers.h"
#include "providers/gateway/gateway_link_route.h"
#include "providers/gateway/gateway_session.h"
#include "providers/gateway/gateway_support_holders.h"
#include "providers/global_state.h"
#include "providers/user_messenger.h"
#include "views/account/account_page_model.h"
#include "providers/config/settings_providers.h"
#include "support/recording_dialogs.h"
#include "support/recording_view_host.h"
#include "views/account/account_services.h"
#include "views/shared/gateway_screen_services.h"

namespace tw::account::test {
namespace {

// Error notifiers and alerts go into one list, so an empty alerts list rules out both. An alert's
// title is dropped, and lists of failures are not recorded.
struct Shown : UserMessenger {
  std::vector<std::string> alerts;
  std::vector<std::string> notices;
  void showErrorNotifier(const std::string& text) override { alerts.push_back(text); }
  void showNotifier(const std::string& text) override { notices.push_back(text); }
  void showAlert(const std::string&, const std::string& text) override { alerts.push_back(text); }
  void showFailures(const std::vector<UpdatingMessage>&) override {}
};

// Every call is held until the test answers it.
struct ScriptedSession {
  // The order of the calls is kept, so tests can check what was asked last as well as how often.
  std::vector<std::string> calls;
  // A deque keeps its existing elements in place when one is added at the back, so promises that
  // are still waiting are not moved by a later call.
  std::deque<async::Promise<gateway::AccountOverview>> accounts;
  std::deque<async::Promise<gateway::DeviceList>> devices;
  std::deque<async::Promise<gateway::UnbindResult>> unbinds;
  std::deque<async::Promise<void>> refreshes;

  // The lambdas capture this, so the session must outlive whatever holds the services. Each held
  // call logs itself, adds a promise and returns its future; a test answers the newest one through
  // back().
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
    // The id becomes part of the logged text, as in "unbind d2", so tests can tell which device
    // was asked for.
    s->unbind = [this](std::string id) {
      calls.push_back("unbind " + id);
      unbinds.emplace_back();
      return unbinds.back().future();
    };
    // Completes at once, so no test has to answer it.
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

// Builds the overview through fromJson, so the tests use the same field names as the parser. A
// null card is left out of the JSON, which stands for an account without one.
gateway::AccountOverview overviewOf(gateway::Json account, gateway::Json card = nullptr) {
  gateway::Json j = {{"account", account}};
  if (!card.is_null()) j["card"] = card;
  return gateway::AccountOverview::fromJson(j);
}

// The first device is this one and has a model; the second has none and must be named by its
// category. The unbind block is added when a time is given, so by default there is no cooldown.
gateway::DeviceList deviceListOf(gateway::Json next = nullptr) {
  gateway::Json j = {{"devices",
                      {{{"id", "d1"}, {"category", "pc"}, {"model", "ThinkPad"}, {"current", true}},
                       {{"id", "d2"}, {"category", "phone"}, {"platform", "ios"}}}}};
  if (!next.is_null()) j["unbind"] = {{"next_allowed_at", next}};
  return gateway::DeviceList::fromJson(j);
}

class AccountPage : public ::testing::Test {
 protected:
  // The set-up is in the constructor so that derived fixtures can pass extra overrides before the
  // container is built, as overrides are given to it at construction.
  explicit AccountPage(std::vector<state::Override> extra = {}) {
    AppLocalizations::load(l10n::Locale{"en", "", ""});
    previousMessenger_ = globalState().messenger;
    previousContainer_ = globalState().container;
    globalState().messenger = &shown;
    // The session is signed in as acc-1. A cached overview counts for the page when it belongs to
    // this id.
    GatewaySessionState s;
    s.ready = true;
    s.signedIn = true;
    s.account = gateway::GatewayAccount{};
    s.account->id = "acc-1";
    std::vector<state::Override> overrides{
        gatewaySessionProvider.overrideWithValue(s),
        accountServicesProvider.overrideWithValue(session.services())};
    for (auto& o : extra) overrides.push_back(std::move(o));
    container = std::make_unique<state::Container>(std::move(overrides), scheduler);
    globalState().container = container.get();
  }
  // The container goes first, while the messenger and the session it may use still exist. English
  // is loaded again because a test may have switched the language, and the global pointers are put
  // back for whatever runs next.
  ~AccountPage() override {
    container.reset();
    AppLocalizations::load(l10n::Locale{"en", "", ""});
    globalState().messenger = previousMessenger_;
    globalState().container = previousContainer_;
  }
  // Answers the newest account and device requests, so a load must be waiting when this is called.
  // Both are set before the scheduler runs, so the page sees the load complete in one go.
  void answer(gateway::AccountOverview o, gateway::DeviceList d) {
    session.accounts.back().setValue(std::move(o));
    session.devices.back().setValue(std::move(d));
    scheduler.runUntilIdle();
  }

  // The container is built on this scheduler and on the session's services, so both are declared
  // before it and outlive it.
  async::VirtualScheduler scheduler;
  ScriptedSession session;
  Shown shown;
  std::unique_ptr<state::Container> container;

 private:
  UserMessenger* previousMessenger_ = nullptr;
  state::Container* previousContainer_ = nullptr;
};

// The byte counts are 1 and 10 times 1024 cubed, which the page shows as "1GB / 10GB"; bound 2 and
// limit 3 give "Devices 2 / 3".
const gateway::Json kCard = {
    {"expired", false},
    {"account_traffic", {{"used_bytes", 1073741824}, {"total_bytes", 10737418240}}},
    {"devices", {{"limit", 3}, {"bound", 2}}},
    {"benefits", {"Streaming", "AI"}}};

TEST_F(AccountPage, ASecondOpeningShowsTheLastDataAtOnceThenTheFreshOne) {
  {
    // The inner block destroys the first model before the second is made, so what the second shows
    // at once must come from the container, not from a living page.
    AccountPageModel first;
    first.runOn(*container);
    EXPECT_EQ(first.state(), AccountPageModel::State::Loading);
    EXPECT_EQ(session.calls, (std::vector<std::string>{"account", "devices"}));
    answer(overviewOf({{"id", "acc-1"}, {"username", "old"}}, kCard), deviceListOf());
    EXPECT_EQ(first.accountTitle(), "old");
  }
  AccountPageModel second;
  second.runOn(*container);
  // Nothing has answered the second load yet; Loaded here comes from the cache. The fresh answer
  // then replaces the old title.
  EXPECT_EQ(second.state(), AccountPageModel::State::Loaded);
  EXPECT_EQ(second.accountTitle(), "old");
  answer(overviewOf({{"id", "acc-1"}, {"username", "new"}}, kCard), deviceListOf());
  EXPECT_EQ(second.accountTitle(), "new");
}

TEST_F(AccountPage, TheCacheOfAnotherAccountIsIgnored) {
  // Plants a complete cache entry under another id. If the page did not compare ids, it would be
  // Loaded here and show someone else's data.
  container->notifier(accountCacheProvider)
      .setValue(AccountCache{"acc-other", overviewOf({{"id", "acc-other"}}), deviceListOf()});
  AccountPageModel page;
  page.runOn(*container);
  EXPECT_EQ(page.state(), AccountPageModel::State::Loading);
}

TEST_F(AccountPage, AFailedFirstLoadShowsItsTextAndRetryLoadsAgain) {
  AccountPageModel page;
  page.runOn(*container);
  // The account request alone fails and the devices arrive normally: one failed half is enough to
  // fail a first load.
  session.accounts.back().setError(
      std::make_exception_ptr(gateway::GatewayUnreachableException({})));
  session.devices.back().setValue(deviceListOf());
  scheduler.runUntilIdle();
  EXPECT_EQ(page.state(), AccountPageModel::State::Failed);
  EXPECT_EQ(page.failureText(), "Cannot reach the service. Check the network and try again.");
  page.load();
  // With nothing loaded so far, a retry goes back to Loading instead of keeping the failure text
  // on screen.
  EXPECT_EQ(page.state(), AccountPageModel::State::Loading);
  answer(overviewOf({{"id", "acc-1"}}), deviceListOf());
  EXPECT_EQ(page.state(), AccountPageModel::State::Loaded);

  // A later failure keeps what is shown, without a word.
  page.load();
  // This time there is data on the page, so the error leaves the state at Loaded and raises no
  // alert.
  session.accounts.back().setError(std::make_exception_ptr(std::runtime_error("x")));
  session.devices.back().setValue(deviceListOf());
  scheduler.runUntilIdle();
  EXPECT_EQ(page.state(), AccountPageModel::State::Loaded);
  EXPECT_TRUE(shown.alerts.empty());
}

TEST_F(AccountPage, TheTitleFallsBackFromNameToMailToPhoneToId) {
  struct Case {
    gateway::Json account;
    QString title, subtitle;
  };
  // The characters U+2066 and U+2069 isolate the mail and the phone number, so they keep
  // left-to-right order inside right-to-left text. The blank in the number becomes a no-break
  // space, so it is not split across lines. In the second case the mail serves as the title and is
  // still listed in the subtitle.
  const std::vector<Case> cases = {
      {{{"id", "acc-1"}, {"username", "ann"}, {"email", "a@x.test"}},
       "ann",
       "\u2066a@x.test\u2069"},
      {{{"id", "acc-1"}, {"email", "a@x.test"}, {"phone", "+1 555"}},
       "a@x.test",
       "\u2066a@x.test\u2069 · \u2066+1\u00A0555\u2069"},
      {{{"id", "acc-1"}}, "acc-1", ""},
  };
  // The cases share one container, so from the second on a page opens with the previous account
  // data. It has to be answered with its own before the title is checked.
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
  const DeviceRowsModel& rows = page.deviceRows();
  ASSERT_EQ(rows.count(), 2);
  // The suffix marks the device flagged as current in the JSON; the order of the rows follows the
  // list.
  EXPECT_EQ(rows.at(0).name, "ThinkPad (This device)");

  // The second card is a changed copy, so kCard stays as it is for other tests. A total of 0
  // leaves the traffic text empty, and a limit of 0 drops the count from the title although 2
  // devices are bound.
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
  // The comparison stops after the month because the rest depends on the local time zone and
  // format; 20 December at 10:00 UTC falls in December everywhere.
  EXPECT_TRUE(page.cooldownFooter().startsWith("Next self-service unbind: \u20662026-12-"));
  // The second device has no model, so the question names it by its category, "Phone".
  EXPECT_TRUE(page.unbindQuestion("d2").startsWith("Unbind Phone?"));

  page.unbind("d2");
  EXPECT_TRUE(page.busy());
  // The call must be dropped, not queued: the count below shows that it never reached the service.
  page.unbind("d1");  // ignored while busy
  // False means that the unbound device was not this one, so the page stays signed in and loads
  // again. It is no longer busy even though that reload is still waiting for its answer.
  session.unbinds.back().setValue(gateway::UnbindResult{false});
  scheduler.runUntilIdle();
  EXPECT_FALSE(page.busy());
  EXPECT_EQ(session.calls.back(), "devices");
  EXPECT_EQ(std::count(session.calls.begin(), session.calls.end(), "unbind d1"), 0);
  // Completes the reload with a list that has no cooldown, so the time told next can come from the
  // error alone.
  answer(overviewOf({{"id", "acc-1"}}), deviceListOf());

  page.unbind("d2");
  // The refusal carries the next allowed time in its details. The page turns it into an alert in
  // words and keeps the loaded data on screen.
  session.unbinds.back().setError(std::make_exception_ptr(gateway::GatewayApiException(
      429, gateway::GatewayErrorCode::unbindCooldown, "UNBIND_COOLDOWN", "",
      {{"next_unbind_at", "2026-12-20T10:00:00Z"}}, std::nullopt)));
  scheduler.runUntilIdle();
  ASSERT_EQ(shown.alerts.size(), 1u);
  EXPECT_NE(shown.alerts[0].find("Next self-service unbind"), std::string::npos);
  EXPECT_EQ(page.state(), AccountPageModel::State::Loaded);

  // Unbinding this device signs it out: nothing is loaded after it.
  const auto before = session.calls.size();
  page.unbind("d1");
  session.unbinds.back().setValue(gateway::UnbindResult{true});
  scheduler.runUntilIdle();
  // The one extra call is the unbind itself: neither a reload nor a separate signOut follows when
  // the result says this device was removed.
  EXPECT_EQ(session.calls.size(), before + 1);
}

TEST_F(AccountPage, TwoQuickRefreshesRunOne) {
  AccountPageModel page;
  page.runOn(*container);
  answer(overviewOf({{"id", "acc-1"}}), deviceListOf());
  page.refresh();
  page.refresh();
  // The first refresh is still waiting here, so the second finds the page busy and does nothing.
  EXPECT_EQ(std::count(session.calls.begin(), session.calls.end(), "refresh"), 1);
  session.refreshes.back().setValue();
  scheduler.runUntilIdle();
  // Without the reload the last call would be "refresh"; "devices" shows that a finished refresh
  // loads the page again.
  EXPECT_EQ(session.calls.back(), "devices");
  EXPECT_FALSE(page.busy());
}

// A change of language while the page shows: every text it publishes follows at once, also the
// rows it keeps (the devices) and the titles it composes ("Devices 2 / 3").
TEST_F(AccountPage, ALiveLanguageSwitchRetellsEveryText) {
  AccountPageModel page;
  page.runOn(*container);
  answer(overviewOf({{"id", "acc-1"}}, kCard), deviceListOf());
  ASSERT_EQ(page.deviceRows().at(0).name, "ThinkPad (This device)");
  int changes = 0;
  // Connected after the first load, so signals from loading are not counted and the change must
  // come from the language switch.
  QObject::connect(&page, &AccountPageModel::changed, [&changes] { ++changes; });

  // The new texts are loaded before the provider announces the locale. In the reverse order a
  // listener could read the old language again when it is told.
  AppLocalizations::load(l10n::Locale{"ar", "", ""});
  container->notifier(loadedLocaleProvider).setValue(std::string("ar"));
  scheduler.runUntilIdle();
  const auto ar = currentAppLocalizations();
  EXPECT_GT(changes, 0) << "the page is told, so bound texts are read again";
  // Expected texts are taken from the loaded Arabic strings, so the test does not depend on their
  // wording. The numbers and the device model must come through unchanged.
  EXPECT_EQ(page.devicesTitle(), ar->gatewayDevices() + " 2 / 3");
  EXPECT_EQ(QString::fromStdString(page.deviceRows().at(0).name),
            "ThinkPad (" + ar->gatewayThisDevice() + ")");
  EXPECT_TRUE(QString::fromStdString(page.deviceRows().at(1).detail)
                  .startsWith(ar->gatewayCategoryPhone()));
}

class AccountDiagnostics : public AccountPage {
 protected:
  AccountDiagnostics()
      : AccountPage({diagnosticBundleProvider.overrideWith([](state::Ref&) {
          auto bundle = std::make_shared<gateway::DiagnosticAttachment>();
          bundle->filename = "tarnwick-diag-20261228-101500.txt.gz";
          bundle->contentType = "application/gzip";
          // The length is given because the data is binary: two bytes, a blank and six letters
          // make 9. The blank also ends the hex escape; a "b" straight after it would be read as
          // one more hex digit.
          bundle->data = std::string("\x1f\x8b bundle", 9);
          return async::makeReadyFuture(DiagnosticBundle(bundle));
        })}) {}
};

// The export asks where to save the bundle under its own name, writes it there and says so;
// cancelling the dialog writes and says nothing; one export at a time.
TEST_F(AccountDiagnostics, TheBundleGoesWhereTheUserSavesItAndACancelSaysNothing) {
  AccountPageModel page;
  page.runOn(*container);
  answer(overviewOf({{"id", "acc-1"}}), deviceListOf());
  std::vector<QString> asked;
  views::PageFileDialog* dialog = page.saveDialog();
  // Each request for a place is recorded by the file name it proposes, so the list shows how many
  // dialogs were asked for and under which name.
  QObject::connect(dialog, &views::PageFileDialog::requested,
                   [&] { asked.push_back(dialog->proposed().fileName()); });
  // The process id keeps test processes running at the same time out of each other's directory. A
  // target left from an earlier run is removed, as it would break the check that cancelling writes
  // nothing.
  const QString dir = QDir::temp().filePath("tw-account-diag-" + QString::number(getpid()));
  QDir().mkpath(dir);
  const QString target = dir + "/bundle.txt.gz";
  QFile::remove(target);

  struct Case {
    const char* name;
    QUrl answer;
    bool written;
  };
  // Cancelling comes first because its check is that the target does not exist; after the saving
  // case the file would be there. An empty URL stands for a cancelled dialog.
  for (const Case& c :
       {Case{"cancelled", QUrl(), false}, Case{"saved", QUrl::fromLocalFile(target), true}}) {
    SCOPED_TRACE(c.name);
    shown.notices.clear();
    asked.clear();
    page.exportDiagnostic();
    scheduler.runUntilIdle();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], "tarnwick-diag-20261228-101500.txt.gz");
    EXPECT_TRUE(dialog->saves());
    EXPECT_EQ(dialog->title(), "Export diagnostics");
    // The operation already counts as running while the dialog is open, which is why the second
    // export asks for nothing.
    EXPECT_TRUE(page.busy());
    page.exportDiagnostic();  // ignored while the first waits for its place
    scheduler.runUntilIdle();
    EXPECT_EQ(asked.size(), 1u);
    // Hands over the user's choice. The file, if one is due, is written once the scheduler runs,
    // and the page is free again in both cases.
    dialog->done(c.answer);
    scheduler.runUntilIdle();
    EXPECT_FALSE(page.busy());
    EXPECT_EQ(QFile::exists(target), c.written);
    EXPECT_EQ(shown.notices, c.written ? std::vector<std::string>{"Export successful"}
                                       : std::vector<std::string>{});
    EXPECT_TRUE(shown.alerts.empty());
  }
  // Compared byte by byte with an explicit length, so a text conversion on the way to the file
  // would show.
  QFile file(target);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("\x1f\x8b bundle", 9));
  QDir(dir).removeRecursively();
}

class AccountTvApproval : public AccountPage {
 protected:
  // Makes the port first and delegates, because it is needed twice: by the override given to the
  // base class and by the member the tests read. The base is initialised before the member, so the
  // port is moved from after its first use.
  AccountTvApproval() : AccountTvApproval(tw::test::RecordingDialogs::make()) {}
  explicit AccountTvApproval(std::shared_ptr<tw::test::RecordingDialogs> port)
      : AccountPage({tw::test::RecordingDialogs::in(port)}), dialogs(std::move(port)) {}
  std::shared_ptr<tw::test::RecordingDialogs> dialogs;
};

// "Log in a TV": the code is asked for and checked as it is typed; a cancelled or malformed
// answer approves nothing; a good one goes, normalised, to the gate's approval, one guarded
// operation, and the devices are loaded again afterwards so the TV is listed.
TEST_F(AccountTvApproval, TheTypedCodeIsCheckedNormalisedApprovedAndTheDevicesReloaded) {
  AccountPageModel page;
  page.runOn(*container);
  answer(overviewOf({{"id", "acc-1"}}), deviceListOf());
  std::vector<std::string> approved;
  async::Promise<void> approval;
  // Replaces the gate's approval with one that notes the code and waits for the test's promise.
  // Both are captured by reference, so the route must not be called after this test ends.
  container->read(gatewayLinkRoutesProvider)
      ->setTvApproval([&approved, &approval](std::string code, GatewayLinkUi) {
        approved.push_back(code);
        return approval.future();
      });

  page.approveTv();
  ASSERT_EQ(dialogs->shown.size(), 1u);
  // Used up to the cancel and not beyond: the next approveTv records another dialog, which may
  // move the entries already there.
  const auto& asked = dialogs->shown[0];
  EXPECT_EQ(asked.kind, tw::test::RecordingDialogs::Kind::input);
  EXPECT_EQ(asked.title, "Log in a TV");
  ASSERT_TRUE(asked.validator);
  struct Typed {
    const char* text;
    bool accepted;
  };
  // The validator returns an error text, and an empty one means accepted. "ABCD234" is one
  // character short; a hyphen, blanks and small letters do not matter; "ABCD-2341" has the right
  // length but a 1, which the code does not allow.
  for (const Typed& t : {Typed{"", false}, Typed{"ABCD234", false}, Typed{"ABCD-2345", true},
                         Typed{" abcd 2345 ", true}, Typed{"ABCD-2341", false}})
    EXPECT_EQ(asked.validator(t.text).isEmpty(), t.accepted) << t.text;
  EXPECT_EQ(asked.validator("ABC"), "Enter the 8 characters of the code");

  dialogs->answer();  // cancelled
  scheduler.runUntilIdle();
  EXPECT_TRUE(approved.empty());
  EXPECT_FALSE(page.busy());

  page.approveTv();
  dialogs->answer(QString("abcd-2345"));
  scheduler.runUntilIdle();
  // "abcd-2345" reaches the approval in capitals and without its hyphen, so the gate receives one
  // form however the user typed it.
  EXPECT_EQ(approved, std::vector<std::string>{"ABCD2345"});
  EXPECT_TRUE(page.busy());
  page.approveTv();  // ignored while the approval runs
  // The two dialogs are the cancelled one and the answered one; a third call during the approval
  // must not open another.
  EXPECT_EQ(dialogs->shown.size(), 2u);
  const auto loadsBefore = std::count(session.calls.begin(), session.calls.end(), "devices");
  approval.setValue();
  scheduler.runUntilIdle();
  EXPECT_FALSE(page.busy());
  // The difference is counted because the first load already asked for devices once.
  EXPECT_EQ(std::count(session.calls.begin(), session.calls.end(), "devices"), loadsBefore + 1);
}

// Edits a copy of the settings and hands it back; the caller must run the scheduler before relying
// on the new mode.
void setDeveloperMode(state::Container& c, bool on) {
  c.notifier(appSettingProvider).update([on](AppSettingProps p) {
    p.developerMode = on;
    return p;
  });
}

// Each row asks for its page by id through the view requests; the advanced settings only in
// developer mode, as their row.
TEST_F(AccountPage, EachRowOpensItsPageById) {
  AccountPageModel page;
  page.runOn(*container);
  tw::test::RecordingViewHost host(*container);
  using P = views::PageId;
  // openAdvanced appears twice: outside developer mode it must open nothing, in developer mode its
  // page.
  const struct {
    const char* invokable;
    bool developerMode;
    std::vector<P> opened;
  } rows[] = {
      {"openSupport", false, {P::Support}},  {"openInvite", false, {P::Invite}},
      {"openNotices", false, {P::Notices}},  {"openTroubleshoot", false, {P::Troubleshoot}},
      {"openAbout", false, {P::About}},      {"openAdvanced", false, {}},
      {"openAdvanced", true, {P::Advanced}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.invokable) + (row.developerMode ? " in developer mode" : ""));
    setDeveloperMode(*container, row.developerMode);
    scheduler.runUntilIdle();
    // The host is shared by the rows, so its record is emptied before each call; otherwise pages
    // from earlier rows would be compared too.
    host.shown.clear();
    // Called by name, as QML does, so a method that is not exposed to QML fails here too.
    ASSERT_TRUE(QMetaObject::invokeMethod(&page, row.invokable));
    scheduler.runUntilIdle();
    EXPECT_EQ(host.pages(), row.opened);
  }
}

// A page no host shows is told in the log, and the page stays as it was.
TEST_F(AccountPage, APageNoHostShowsFailsLoudly) {
  AccountPageModel page;
  page.runOn(*container);
  // This host can show the About page and nothing else, so the request for the invitation page
  // finds no taker. The log recorder is created before the call so that it catches the line.
  tw::test::RecordingViewHost host(*container, {views::PageId::About});
  tw::test::LogLines log;
  page.openInvite();
  scheduler.runUntilIdle();
  EXPECT_TRUE(host.shown.empty());
  EXPECT_TRUE(log.has("The invitation page is not available in this build"));
  EXPECT_TRUE(shown.alerts.empty());
}

class AccountOnTv : public AccountPage {
 protected:
  // Overriding the provider makes the page believe it runs on a TV, whatever platform the test
  // runs on.
  AccountOnTv() : AccountPage({views::gatewayIsTvProvider.overrideWithValue(true)}) {}
};

// A TV offers no support: its row is hidden and a stray call opens nothing.
TEST_F(AccountOnTv, SupportOpensNothing) {
  AccountPageModel page;
  page.runOn(*container);
  tw::test::RecordingViewHost host(*container);
  ASSERT_TRUE(page.isTv());
  page.openSupport();
  // The second call is the control: About being recorded shows that the host works, so the missing
  // support page is due to the TV rule.
  page.openAbout();
  scheduler.runUntilIdle();
  EXPECT_EQ(host.pages(), std::vector<views::PageId>{views::PageId::About});
}

}  // namespace
}  // namespace tw::account::test
