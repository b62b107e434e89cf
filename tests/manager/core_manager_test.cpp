// CoreManager on virtual time: which holder changes start which set-up work, and what each core
// event writes.
#include <gtest/gtest.h>

#include "core_manager_fakes.h"
#include "l10n/app_localizations.h"
#include "manager/core_manager.h"
#include "models/app/update_params.h"
#include "platform/async/virtual_scheduler.h"
#include "providers/app/external_providers.h"
#include "providers/app/list_holders.h"
#include "providers/app/runtime_providers.h"
#include "providers/app/value_holder.h"
#include "providers/config/settings_providers.h"

namespace tw {
namespace {

using namespace std::chrono_literals;
using test::FakeActions;
using test::FakeCore;
using test::FakeShell;

// The defaulted equality covers all three members, so a patch that differs in one of them is a
// different value and an untouched copy is an equal one.
struct TestSetupPatch {
  bool appendSystemDns = false;
  bool bypassPrivateRoute = false;
  PatchClashConfig patchConfig;
  bool operator==(const TestSetupPatch&) const = default;
};
using RuleListValue = state::AsyncValue<std::vector<std::string>>;

TW_VALUE_HOLDER(TestUpdateParams, UpdateParams, UpdateParams{});
TW_VALUE_HOLDER(TestSetupPatchHolder, TestSetupPatch, TestSetupPatch{});
// Starts as loading, so the first data a test writes is the first load and not a change of a
// loaded list.
TW_VALUE_HOLDER(TestGlobalRules, RuleListValue, RuleListValue::loading());

const state::NotifierProvider<TestUpdateParams> testUpdateParamsProvider(
    "testUpdateParams", state::Lifetime::keepAlive);
const state::NotifierProvider<TestSetupPatchHolder> testSetupPatchProvider(
    "testSetupPatch", state::Lifetime::keepAlive);
const state::NotifierProvider<TestGlobalRules> testGlobalRulesProvider("testGlobalRules",
                                                                       state::Lifetime::keepAlive);

// The count is what tells an old entry from its replacement in the tests; the name is what they
// are matched by.
ExternalProvider provider(const std::string& name, int64_t count) {
  ExternalProvider p;
  p.name = name;
  p.type = "Proxy";
  p.count = count;
  return p;
}

// Member order matters. The scheduler is built first and destroyed last, and the manager goes
// first of all, because Deps gives it plain pointers to the container, events, throttler and
// debouncer. The three fakes are shared, so the test can still read them after stop().
struct CoreManagerTest : ::testing::Test {
  async::VirtualScheduler scheduler;
  state::Container c;
  core::CoreEventManager events;
  TagThrottler throttler;
  TagDebouncer debouncer;
  std::shared_ptr<FakeCore> core = std::make_shared<FakeCore>();
  std::shared_ptr<FakeActions> actions = std::make_shared<FakeActions>();
  std::shared_ptr<FakeShell> shell = std::make_shared<FakeShell>();
  std::unique_ptr<CoreManager> manager;

  // The expected notice texts are read from the current catalog, so one has to be loaded before
  // the first test.
  static void SetUpTestSuite() { AppLocalizations::load(l10n::Locale{"en", {}, {}}); }

  // Builds the manager but does not start it. Tests call start() themselves and can set up state
  // first, such as a core that is already connected.
  void SetUp() override {
    CoreManager::Deps deps;
    deps.container = &c;
    deps.events = &events;
    deps.core = core;
    deps.actions = actions;
    deps.shell = shell;
    deps.throttler = &throttler;
    deps.debouncer = &debouncer;
    // These three watches come from the test's own holders. The profile id, settings and core
    // status are changed through the app's providers in the same container.
    deps.watches.updateParams = watchValue(c, testUpdateParamsProvider);
    deps.watches.setupPatch = watchSetupPatch(c, testSetupPatchProvider);
    deps.watches.globalRules = watchGlobalRules(c, testGlobalRulesProvider);
    manager = std::make_unique<CoreManager>(std::move(deps));
  }
  void TearDown() override { manager.reset(); }

  // Delivers the change without moving the clock, so tests that count milliseconds after a helper
  // call stay exact.
  void setStatus(CoreStatus s) {
    c.notifier(coreStatusProvider).setValue(s);
    scheduler.runUntilIdle();
  }
  // Changes a copy of the current settings, so the other settings keep their values.
  void setOpenLogs(bool on) {
    auto& n = c.notifier(appSettingProvider);
    auto v = n.value();
    v.openLogs = on;
    n.setValue(v);
    scheduler.runUntilIdle();
  }
  // The event is handled when the loop turns, hence the run until idle. A test that wants several
  // events in one turn calls events.sendEvent itself.
  void send(CoreEventType type, Json data) {
    events.sendEvent(CoreEvent{type, std::move(data)});
    scheduler.runUntilIdle();
  }
  Log errorLog(std::string text) {
    Log l;
    l.logLevel = LogLevel::error;
    l.payload = std::move(text);
    return l;
  }
};

TEST_F(CoreManagerTest, StartRegistersReadsTheUpdatingActionAndStopDetachesEverything) {
  manager->start();
  EXPECT_EQ(actions->calls, std::vector<std::string>{"ensureUpdatingAction"});
  send(CoreEventType::geoUpdate, Json::parse(R"({"type":"GeoIP","updating":true})"));
  EXPECT_EQ(actions->count("geo GeoIP updating"), 1);

  manager->stop();
  // After stop() an event, a profile switch and a parameter change are tried in turn. None may
  // queue a frame task or add a call, so the total stays at 2: the one from start() and the first
  // geo update.
  send(CoreEventType::geoUpdate, Json::parse(R"({"type":"GeoIP","updating":false})"));
  c.notifier(currentProfileIdProvider).setValue(7);
  c.notifier(testUpdateParamsProvider).update([](UpdateParams p) {
    p.mixedPort = 1;
    return p;
  });
  scheduler.runUntilIdle();
  EXPECT_TRUE(shell->afterFrame.empty());
  EXPECT_EQ(actions->calls.size(), 2u);
}

TEST_F(CoreManagerTest, ProfileSwitchRunsOneFullSetupAfterTheNextFrame) {
  manager->start();
  auto& id = c.notifier(currentProfileIdProvider);
  id.setValue(1);
  EXPECT_EQ(actions->count("fullSetup"), 0);  // waits for the frame
  shell->frame();
  EXPECT_EQ(actions->count("fullSetup"), 1);

  // Writing the id that is already set is no change and queues no setup.
  id.setValue(1);
  shell->frame();
  EXPECT_EQ(actions->count("fullSetup"), 1);

  id.setValue(2);
  id.setValue(std::nullopt);  // none counts as a value
  shell->frame();
  // One setup was counted for id 1. The switches to 2 and to none add one each although they share
  // a frame: pending setups are not merged.
  EXPECT_EQ(actions->count("fullSetup"), 2 + 1);

  // The task for id 3 is already in the shell's queue when the manager stops, so the task itself
  // has to notice the end. The count stays at 3.
  id.setValue(3);
  manager->stop();
  shell->frame();  // a frame after the end runs nothing
  EXPECT_EQ(actions->count("fullSetup"), 3);
}

TEST_F(CoreManagerTest, EqualUpdateParamsSendNothing) {
  manager->start();
  auto& params = c.notifier(testUpdateParamsProvider);
  // The holder already has a default UpdateParams, so this write brings an equal value. Below, the
  // changed value is written twice and counts once.
  params.setValue(UpdateParams{});
  EXPECT_EQ(actions->count("updateConfigDebounce"), 0);
  UpdateParams changed;
  changed.mixedPort = 7890;
  params.setValue(changed);
  params.setValue(changed);
  EXPECT_EQ(actions->count("updateConfigDebounce"), 1);
}

TEST_F(CoreManagerTest, OnlyATestUrlChangeForcesTheProfileApplication) {
  manager->start();
  auto& patch = c.notifier(testSetupPatchProvider);
  struct Case {
    const char* what;
    std::function<void(TestSetupPatch&)> change;
    const char* expected;
  };
  // The cases build on each other, since the patch keeps its value from one to the next. "mixed
  // port" still carries the probe URL set by the first case and is not forced, because the old and
  // new patch have the same URL; "test url again" differs from that URL and is.
  const Case cases[] = {
      {"test url", [](TestSetupPatch& p) { p.patchConfig.testUrl = "https://probe.example/a"; },
       "applyProfileDebounce(force)"},
      {"system dns", [](TestSetupPatch& p) { p.appendSystemDns = !p.appendSystemDns; },
       "applyProfileDebounce"},
      {"private route", [](TestSetupPatch& p) { p.bypassPrivateRoute = !p.bypassPrivateRoute; },
       "applyProfileDebounce"},
      {"mixed port", [](TestSetupPatch& p) { p.patchConfig.mixedPort += 1; },
       "applyProfileDebounce"},
      {"test url again",
       [](TestSetupPatch& p) { p.patchConfig.testUrl = "https://probe.example/b"; },
       "applyProfileDebounce(force)"},
  };
  for (const auto& cs : cases) {
    // Also drops the ensureUpdatingAction entry that start() left, so the comparison below sees
    // this case's call alone.
    actions->calls.clear();
    auto v = patch.value();
    cs.change(v);
    patch.setValue(v);
    EXPECT_EQ(actions->calls, std::vector<std::string>{cs.expected}) << cs.what;
  }
  actions->calls.clear();
  patch.setValue(patch.value());
  EXPECT_TRUE(actions->calls.empty());
}

TEST_F(CoreManagerTest, GlobalRulesCountFromTheSecondLoadOn) {
  manager->start();
  auto& rules = c.notifier(testGlobalRulesProvider);
  const auto list = [](std::vector<std::string> v) { return RuleListValue::data(std::move(v)); };
  // Goes from loading to data. There was no earlier list to differ from, so the rules are not
  // applied again.
  rules.setValue(list({"DOMAIN,a.example,DIRECT"}));  // the first load
  EXPECT_EQ(actions->count("applyIfGlobalRulesUsed"), 0);
  rules.setValue(rules.value().asLoading());  // reloading, previous list kept
  EXPECT_EQ(actions->count("applyIfGlobalRulesUsed"), 0);
  // This is data after data, with a reload in between, and so the first change that counts.
  rules.setValue(list({"DOMAIN,b.example,DIRECT"}).withPrevious(rules.value()));
  EXPECT_EQ(actions->count("applyIfGlobalRulesUsed"), 1);
  // An empty list is a loaded value like the others: removing the last rule must be applied too.
  rules.setValue(list({}));
  EXPECT_EQ(actions->count("applyIfGlobalRulesUsed"), 2);
  // A failed load brings no new rules, so the count stays at 2.
  rules.setValue(RuleListValue::error(std::make_exception_ptr(std::runtime_error("db"))));
  EXPECT_EQ(actions->count("applyIfGlobalRulesUsed"), 2);
}

TEST_F(CoreManagerTest, LogStreamFollowsTheSettingOnlyWhileConnected) {
  setStatus(CoreStatus::connecting);
  manager->start();
  setOpenLogs(true);
  EXPECT_EQ(core->starts + core->stops, 0);  // not connected: nothing sent

  // The setting was switched on while connecting and takes effect now, with one startLog for the
  // new connection.
  setStatus(CoreStatus::connected);
  EXPECT_EQ(core->starts, 1);
  setOpenLogs(false);
  EXPECT_EQ(core->stops, 1);
  setOpenLogs(true);
  EXPECT_EQ(core->starts, 2);

  // Losing the connection sends no stopLog, which is why stops is still 1 at the end. The new
  // connection then brings the third start.
  setStatus(CoreStatus::disconnected);
  setStatus(CoreStatus::connected);  // every connection re-establishes the stream
  EXPECT_EQ(core->starts, 3);
  EXPECT_EQ(core->stops, 1);
}

TEST_F(CoreManagerTest, AConnectedCoreAtStartGetsItsStreamAtOnce) {
  setStatus(CoreStatus::connected);
  manager->start();
  // A connection found at start is brought in line with the setting at once, and for a
  // switched-off setting that means an explicit stopLog.
  EXPECT_EQ(core->stops, 1);  // openLogs is off by default
  EXPECT_EQ(core->starts, 0);
}

TEST_F(CoreManagerTest, ErrorLinesAreAllKeptButShownAtMostOncePerThreeSeconds) {
  manager->start();
  Log info;
  info.payload = "fine";
  // onLog is called directly, without the event manager, so no loop turn is needed between the
  // lines.
  manager->onLog(info);
  manager->onLog(errorLog("first"));
  scheduler.advance(1000ms);
  // At 1000 ms this is inside the window opened by "first" at 0, so it is logged without a notice.
  // "third" comes at 3500 ms, past the three seconds, and is shown.
  manager->onLog(errorLog("second"));
  scheduler.advance(2500ms);
  manager->onLog(errorLog("third"));
  // The info line and the three error lines: holding back a notice does not drop its line.
  EXPECT_EQ(c.read(logsProvider).size(), 4u);
  ASSERT_EQ(shell->notices.size(), 2u);
  // The core's own lines stay in the logs; the toast is the catalog's.
  const std::string shown = currentAppLocalizations()->coreReportedError().toStdString();
  EXPECT_EQ(shell->notices[0].text, shown);
  EXPECT_EQ(shell->notices[0].at, 0);
  EXPECT_EQ(shell->notices[1].text, shown);
  EXPECT_EQ(shell->notices[1].at, 3500);
  EXPECT_EQ(shell->notices[1].level, MessageLevel::error);
  EXPECT_FALSE(shell->notices[1].context);
}

TEST_F(CoreManagerTest, DelayBurstRefreshesTheGroupsOnceFiveSecondsAfterTheLast) {
  manager->start();
  // The events go out at 0, 1000 and so on up to 9000 ms. Each restarts the five-second wait
  // before it can run out, so the single refresh comes at 9000 + 5000 = 14000 ms.
  for (int i = 0; i < 10; ++i) {
    send(CoreEventType::delay, Json::parse(R"({"name":"HK","url":"https://t.example","value":)" +
                                           std::to_string(100 + i) + "}"));
    scheduler.advance(1000ms);
  }
  // The delays themselves are not held back: the ten values 100 to 109 are passed on one by one.
  ASSERT_EQ(actions->delays.size(), 10u);
  EXPECT_EQ(actions->delays.back().value, 109);
  scheduler.advance(10s);
  EXPECT_EQ(actions->groupRefreshes, std::vector<long long>{9000 + 5000});
}

TEST_F(CoreManagerTest, RequestsAndDnsQueriesAreListedAndCounted) {
  manager->start();
  TrackerInfo t;
  t.id = "c1";
  t.chains = {"DIRECT"};
  send(CoreEventType::request, toJson(t));
  t.id = "c2";
  send(CoreEventType::request, toJson(t));
  // Traffic finds its request by id: c1 gets 5 and 7, c2 keeps 0.
  send(CoreEventType::requestTraffic, Json::parse(R"([{"id":"c1","upload":5,"download":7}])"));
  DnsQuery q;
  q.domain = "a.example";
  q.type = "A";
  send(CoreEventType::dns, toJson(q));
  const auto requests = *c.read(requestsProvider).list();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].upload, 5);
  EXPECT_EQ(requests[0].download, 7);
  EXPECT_EQ(requests[1].upload, 0);
  EXPECT_EQ(c.read(requestCountProvider), 2);
  ASSERT_EQ(c.read(dnsQueriesProvider).size(), 1u);
  EXPECT_EQ(c.read(dnsQueryCountProvider), 1);

  // The hyphenated keys fill coreEpoch and routeVersion, which the fake writes as "3/9".
  send(CoreEventType::routeChanged, Json::parse(R"({"core-epoch":3,"route-version":9})"));
  EXPECT_EQ(actions->count("route 3/9"), 1);
}

// A flood sent before the event loop turns is one published list per kind: the views rebuild
// once, not once per line, and the counts still count every request.
TEST_F(CoreManagerTest, AFloodOfEventsPublishesEachListOnce) {
  manager->start();
  int logPublishes = 0, requestPublishes = 0;
  auto logsWatch = c.listen(logsProvider, [&](const auto*, const auto&) { ++logPublishes; });
  auto requestsWatch =
      c.listen(requestsProvider, [&](const auto*, const auto&) { ++requestPublishes; });
  Log line;
  line.payload = "flood";
  // Sent without running the loop, so the lines pile up and are handled together in the single
  // runUntilIdle below.
  for (int n = 0; n < 20000; ++n) events.sendEvent(CoreEvent{CoreEventType::log, toJson(line)});
  TrackerInfo t;
  t.chains = {"DIRECT"};
  for (int n = 0; n < 3000; ++n) {
    t.id = "c" + std::to_string(n);
    events.sendEvent(CoreEvent{CoreEventType::request, toJson(t)});
  }
  // The two error lines are queued after the 3000 requests, and thus apart from the info lines.
  line.logLevel = LogLevel::error;
  line.payload = "broken";
  events.sendEvent(CoreEvent{CoreEventType::log, toJson(line)});
  events.sendEvent(CoreEvent{CoreEventType::log, toJson(line)});
  scheduler.runUntilIdle();
  EXPECT_EQ(logPublishes, 2);  // the info run and the error run
  EXPECT_EQ(requestPublishes, 1);
  // The lists are cut to their capacity, while the request counter goes on to 3000. The size of a
  // list is therefore no measure of how much has arrived.
  EXPECT_EQ(c.read(logsProvider).size(), kLogsCapacity);
  EXPECT_EQ(c.read(requestsProvider).size(), kRequestsCapacity);
  EXPECT_EQ(c.read(requestCountProvider), 3000);
  // Both error lines are handled at the same virtual time, so the second falls into the window
  // opened by the first.
  EXPECT_EQ(shell->notices.size(), 1u);  // one toast for the error lines
}

TEST_F(CoreManagerTest, CrashOnlyActsOnAConnectedCoreAndShowsOnlyInTheForeground) {
  manager->start();
  struct Case {
    const char* what;
    CoreStatus status;
    bool foreground;
    CoreStatus after;
    bool shown;
  };
  const Case cases[] = {
      {"disconnected", CoreStatus::disconnected, true, CoreStatus::disconnected, false},
      {"connecting", CoreStatus::connecting, true, CoreStatus::connecting, false},
      {"background", CoreStatus::connected, false, CoreStatus::disconnected, false},
      {"foreground", CoreStatus::connected, true, CoreStatus::disconnected, true},
  };
  for (const auto& cs : cases) {
    shell->notices.clear();
    // Set anew for each case, because a crash of a connected core leaves the status at
    // disconnected: "foreground" would otherwise start from what "background" left.
    setStatus(cs.status);
    shell->foreground = cs.foreground;
    send(CoreEventType::crash, Json("core exited"));
    EXPECT_EQ(c.read(coreStatusProvider), cs.after) << cs.what;
    ASSERT_EQ(shell->notices.size(), cs.shown ? 1u : 0u) << cs.what;
    if (cs.shown) {
      EXPECT_EQ(shell->notices[0].text,
                currentAppLocalizations()->coreStoppedError().toStdString());
      // A crash goes through the context notifier, unlike the notice for error lines.
      EXPECT_TRUE(shell->notices[0].context);
    }
  }
  // The one call is ensureUpdatingAction from start().
  EXPECT_TRUE(actions->calls.size() == 1u);  // nothing restarts the core
}

TEST_F(CoreManagerTest, LoadedProviderReplacesItsEntryThenRefreshesTheGroups) {
  manager->start();
  // Two entries, so the test can see that the answer replaces the one with its name and leaves
  // "other" with its count of 2.
  c.notifier(providersProvider).setValue({provider("sub", 1), provider("other", 2)});
  send(CoreEventType::loaded, Json("sub"));
  ASSERT_EQ(core->asked.size(), 1u);
  EXPECT_EQ(core->asked[0].first, "sub");
  // The wait for the refresh begins when the answer is handled, here at 0 ms: nothing at 4999 ms,
  // one refresh at 5000.
  core->asked[0].second.setValue(provider("sub", 40));
  scheduler.runUntilIdle();
  EXPECT_EQ(c.read(providersProvider)[0].count, 40);
  EXPECT_EQ(c.read(providersProvider)[1].count, 2);
  scheduler.advance(4999ms);
  EXPECT_TRUE(actions->groupRefreshes.empty());
  scheduler.advance(1ms);
  EXPECT_EQ(actions->groupRefreshes, std::vector<long long>{5000});
}

TEST_F(CoreManagerTest, LoadedWithoutAnswerStillRefreshesAndAFailureDoesNot) {
  manager->start();
  c.notifier(providersProvider).setValue({provider("sub", 1)});
  manager->onLoaded("sub");
  // No provider in the answer leaves the entry as it is, but the groups are still refreshed five
  // seconds later.
  core->asked.back().second.setValue(std::nullopt);
  scheduler.runUntilIdle();
  EXPECT_EQ(c.read(providersProvider)[0].count, 1);
  scheduler.advance(5s);
  EXPECT_EQ(actions->groupRefreshes.size(), 1u);

  manager->onLoaded("sub");
  // An error ends the handling before the refresh is scheduled. Ten seconds would be enough for
  // one to show, and the count stays at 1.
  core->asked.back().second.setError(std::make_exception_ptr(std::runtime_error("no_response")));
  scheduler.advance(10s);
  EXPECT_EQ(actions->groupRefreshes.size(), 1u);

  manager->onLoaded("sub");
  // The question is still open when the manager stops. The late answer must neither write to the
  // container, where the count stays 1 and not 99, nor schedule a refresh.
  manager->stop();  // the answer comes after the end
  core->asked.back().second.setValue(provider("sub", 99));
  scheduler.advance(10s);
  EXPECT_EQ(c.read(providersProvider)[0].count, 1);
  EXPECT_EQ(actions->groupRefreshes.size(), 1u);
}

TEST_F(CoreManagerTest, TagsAreSharedByNameWithOtherCallers) {
  manager->start();
  bool otherRan = false;
  // Uses the tag the manager uses for its group refresh. onDelay then replaces this pending call,
  // so changing the tag on one side would separate the two.
  debouncer.call(
      "updateDelay", [&] { otherRan = true; }, 1s);  // e.g. an action's own debounce
  manager->onDelay(Delay{"HK", "https://t.example", 80});
  scheduler.advance(10s);
  EXPECT_FALSE(otherRan);  // joined and replaced by the newer call
  EXPECT_EQ(actions->groupRefreshes.size(), 1u);
  // The false result means the call was let through and now holds the tag. The clock does not move
  // before the error line below, so that line gets no notice.
  EXPECT_TRUE(throttler.call(
                  "coreErrorNotifier", [] {}, 1s) == false);
  manager->onLog(errorLog("held back"));  // the tag is taken by the call above
  EXPECT_TRUE(shell->notices.empty());
}

TEST_F(CoreManagerTest, DialerLoopNoticeAtMostEveryThreeSeconds) {
  manager->start();
  for (int i = 0; i < 10; ++i) {
    send(CoreEventType::dialerLoop, Json("HK-relay"));
    scheduler.advance(1000ms);
  }
  std::vector<long long> at;
  for (const auto& n : shell->notices) at.push_back(n.at);
  // Events come once a second from 0 to 9000 ms. The one at exactly 3000 is shown again, so the
  // window is over when three full seconds have passed.
  EXPECT_EQ(at, (std::vector<long long>{0, 3000, 6000, 9000}));
  EXPECT_EQ(shell->notices[0].text,
            "Dialing through HK-relay leads back to the proxy that uses it, so the connection was "
            "stopped");
  EXPECT_EQ(shell->notices[0].level, MessageLevel::error);
}

TEST_F(CoreManagerTest, MalformedEventDataReachesNoHandler) {
  manager->start();
  // Both payloads have the wrong JSON type: an object where a crash carries text, and text where a
  // request carries an object. They are dropped before a handler sees them, so neither a count nor
  // a notice results.
  send(CoreEventType::crash, Json::object());
  send(CoreEventType::request, Json("not an object"));
  EXPECT_EQ(c.read(requestCountProvider), 0);
  EXPECT_TRUE(shell->notices.empty());
}

}  // namespace
}  // namespace tw
