// Proxies action on virtual time: the delay pool and its batched flush, target resolution, the
// debounced switch with roll-back, connection resets, cancels and the group reload retries.
#include <map>

#include "../actions/action_fixture.h"
#include "actions/proxies_action.h"
#include "providers/state/proxies/delay_holders.h"

namespace tw::test {
namespace {

using namespace std::chrono_literals;

// Holds every delay test until the test answers it; records every call in order.
class FakeProxiesCore : public ProxiesCore {
 public:
  // Delay tests are not listed here but in delayCalls, so counts and exact comparisons on this
  // list concern the other calls alone.
  std::vector<std::string> calls;
  std::vector<std::vector<Group>> groupAnswers;  // one per fetch; the last repeats
  // When set, every group fetch fails with it and groupAnswers is neither read nor used up.
  std::exception_ptr groupsFailure;
  std::vector<ChangeProxyParams> changes;
  ChangeProxyResult changeAnswer{"", true};
  std::vector<std::pair<std::string, std::string>> delayCalls;  // url, proxy
  // One unanswered promise per delay test, in call order. Its size is the number of tests in
  // flight, which is how the tests keep the pool full or free a slot.
  std::deque<std::pair<std::string, async::Promise<std::optional<Delay>>>> heldDelays;

  int count(const std::string& name) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), name));
  }
  async::Future<std::vector<Group>> getProxiesGroups(std::string, DelayMap, OrderedMap<std::string>,
                                                     ProxiesSortType) override {
    calls.push_back("getProxiesGroups");
    if (groupsFailure) return async::makeFailedFuture<std::vector<Group>>(groupsFailure);
    if (groupAnswers.empty()) return async::makeReadyFuture(std::vector<Group>());
    auto answer = groupAnswers.front();
    // The last answer is kept: with {{}, {}, {G}} the first two fetches are empty, and the third
    // and any later one give G.
    if (groupAnswers.size() > 1) groupAnswers.erase(groupAnswers.begin());
    return async::makeReadyFuture(std::move(answer));
  }
  async::Future<ChangeProxyResult> changeProxy(ChangeProxyParams params) override {
    calls.push_back("changeProxy");
    changes.push_back(params);
    return async::makeReadyFuture(ChangeProxyResult(changeAnswer));
  }
  async::Future<std::optional<Delay>> getDelay(std::string url, std::string proxy,
                                               std::chrono::milliseconds) override {
    delayCalls.emplace_back(url, proxy);
    // The future is taken from the promise already stored in the deque, so answering that entry
    // later completes this very call.
    return heldDelays.emplace_back(proxy, async::Promise<std::optional<Delay>>()).second.future();
  }
  async::Future<void> closeConnections() override {
    calls.push_back("closeConnections");
    return async::makeReadyFuture();
  }
  async::Future<void> resetConnections() override {
    calls.push_back("resetConnections");
    return async::makeReadyFuture();
  }
  // Answers the oldest held test with a delay of `value`.
  void answerOldest(int64_t value) {
    // The promise is moved out and its entry popped before it is fulfilled, because an answer
    // frees a pool slot and may lead to another getDelay that appends to this deque.
    auto [proxy, promise] = std::move(heldDelays.front());
    heldDelays.pop_front();
    Delay d;
    d.name = proxy;
    // A fixed url, whatever was tested, so results from these answers are found under "u" in the
    // delay map.
    d.url = "u";
    d.value = value;
    promise.setValue(std::optional<Delay>(d));
  }
};

Proxy proxy(const std::string& name) {
  Proxy p;
  p.name = name;
  return p;
}

Group group(const std::string& name, std::vector<std::string> members,
            std::optional<std::string> now = std::nullopt) {
  Group g;
  g.name = name;
  for (auto& m : members) g.all.push_back(proxy(m));
  g.now = std::move(now);
  return g;
}

struct ProxiesActionTest : ActionTest {
  std::shared_ptr<FakeProxiesCore> proxies = std::make_shared<FakeProxiesCore>();
  std::vector<Profile> puts;

  ProxiesActionTest() {
    // Stands in for the store: each put is recorded, and a profile with the same id is overwritten
    // so that later reads see the change. An unknown id is recorded but not added.
    ports->data.putProfile = [this](Profile p) {
      puts.push_back(p);
      for (auto& stored : profiles)
        if (stored.id == p.id) stored = p;
      return async::makeReadyFuture();
    };
  }
  ProxiesAction& act() {
    if (!c) {
      std::shared_ptr<ProxiesCore> core = proxies;
      containerWith({proxiesCoreProvider.overrideWithValue(core)});
    }
    return action(proxiesActionProvider);
  }
  void withCurrentProfile(OrderedMap<std::string> selected = {}) {
    Profile p = addProfile(1);
    // The selection goes into the stored profile; the copy in p is used only for its id. This must
    // be done before the profile is made current, so that the action finds the selection in place.
    profiles.back().selectedMap = std::move(selected);
    act();
    container().notifier(currentProfileIdProvider).setValue(p.id);
  }
  std::string selectionOf(const std::string& groupName) {
    // A group without a selection reads as an empty string, the same as one whose selection is
    // empty.
    const std::string* s = profiles.front().selectedMap.find(groupName);
    return s ? *s : std::string();
  }
  int phaseCount(DelayTestPhase phase) {
    int n = 0;
    for (const auto& [key, p] : read(pendingDelayTestsProvider)) n += p == phase;
    return n;
  }
};

TEST_F(ProxiesActionTest, APoolOf32StartsAtOnceAndTheRestTurnRunningAtTheFlush) {
  std::vector<Proxy> many;
  for (int i = 0; i < 40; ++i) many.push_back(proxy("p" + std::to_string(i)));
  auto run = act().delayTest(many, std::string("http://t"));
  // No virtual time passes here, so the 32 calls seen next owe nothing to the flush timer.
  scheduler.runUntilIdle();
  EXPECT_EQ(proxies->delayCalls.size(), 32u);
  EXPECT_EQ(phaseCount(DelayTestPhase::running), 32);
  EXPECT_EQ(phaseCount(DelayTestPhase::queued), 8);

  // Eight answers free eight slots, and the eight waiting tests reach the core at once: 32 + 8 =
  // 40 calls. Their phase still reads queued until the flush.
  for (int i = 0; i < 8; ++i) proxies->answerOldest(10 + i);
  scheduler.runUntilIdle();
  EXPECT_EQ(proxies->delayCalls.size(), 40u);
  // Nothing reaches the state before the flush, then everything in one batch.
  scheduler.advance(299ms);
  // At 299 ms the state still shows the old picture, though the core has had all 40 calls; one
  // more millisecond completes the 300 ms batch.
  EXPECT_EQ(phaseCount(DelayTestPhase::queued), 8);
  EXPECT_TRUE(read(delayDataSourceProvider).empty());
  scheduler.advance(1ms);
  EXPECT_EQ(phaseCount(DelayTestPhase::queued), 0);
  // The eight answered tests leave the map and the eight queued ones turn running: 40 - 8 = 32.
  EXPECT_EQ(phaseCount(DelayTestPhase::running), 32);
  EXPECT_EQ(read(delayDataSourceProvider).size(), 1u);  // one URL
  EXPECT_EQ(read(delayDataSourceProvider).at("u").size(), 8u);

  while (!proxies->heldDelays.empty()) proxies->answerOldest(5);
  scheduler.runUntilIdle();
  ASSERT_TRUE(run.hasValue());
  EXPECT_TRUE(read(pendingDelayTestsProvider).empty());
  // One step for the whole run, not one per result or per flush.
  EXPECT_EQ(read(sortNumProvider), 1);
  EXPECT_EQ(act().runningJobs(), 0u);
}

TEST_F(ProxiesActionTest, TargetsResolveThroughGroupsAndAreTestedOncePerKey) {
  Group inner = group("Inner", {"leaf", "other"}, "leaf");
  inner.testUrl = "http://inner";
  act();
  // The asked groups below carry no current choice; Inner's choice, "leaf", has to come from this
  // published list.
  container().notifier(groupsProvider).setValue({inner, group("A", {"Inner"}, "Inner")});
  std::vector<Group> asked{group("A", {"Inner"}), group("B", {"Inner", "plain", "ghost"})};
  asked[1].testUrl = "http://b";
  auto run = act().delayTestGroups(asked);
  scheduler.runUntilIdle();
  // A leads to Inner and on to leaf, tested with Inner's own URL. B reaches the same leaf and URL
  // again, so that pair is dropped. "plain" and "ghost" name no group, so they are tested as they
  // are with B's URL.
  std::vector<std::pair<std::string, std::string>> want{
      {"http://inner", "leaf"}, {"http://b", "plain"}, {"http://b", "ghost"}};
  EXPECT_EQ(proxies->delayCalls, want);
  while (!proxies->heldDelays.empty()) proxies->answerOldest(1);
  scheduler.runUntilIdle();
  EXPECT_TRUE(run.hasValue());
}

TEST_F(ProxiesActionTest, ARunWithNothingToTestCallsNothingButStillCounts) {
  Group empty = group("E", {"x"}, "");
  act();
  container().notifier(groupsProvider).setValue({empty});
  // A proxy with an empty name yields no target. The run must still finish by itself, as no answer
  // will ever come to complete it.
  auto run = act().delayTest({proxy("")}, std::nullopt);
  scheduler.runUntilIdle();
  EXPECT_TRUE(run.hasValue());
  EXPECT_TRUE(proxies->delayCalls.empty());
  EXPECT_TRUE(read(pendingDelayTestsProvider).empty());
  EXPECT_EQ(read(sortNumProvider), 1);
}

TEST_F(ProxiesActionTest, ADisconnectCancelsTheRunAndDropsItsResults) {
  act();
  // Sets a connected state first, so that the later line is a real change from connected to
  // disconnected.
  container().notifier(coreStatusProvider).setValue(CoreStatus::connected);
  std::vector<Proxy> many;
  // Two more than the pool's 32, so the cancel meets both tests in flight and tests still waiting.
  for (int i = 0; i < 34; ++i) many.push_back(proxy("p" + std::to_string(i)));
  auto run = act().delayTest(many, std::string("http://t"));
  scheduler.runUntilIdle();
  container().notifier(coreStatusProvider).setValue(CoreStatus::disconnected);
  // Checked without running the scheduler: the pending marks must go with the status change
  // itself, not at the next flush.
  EXPECT_TRUE(read(pendingDelayTestsProvider).empty());
  while (!proxies->heldDelays.empty()) proxies->answerOldest(7);
  // Well past the 300 ms flush, so a late result that had slipped through would show in the delay
  // map by now.
  scheduler.advance(1s);
  EXPECT_EQ(proxies->delayCalls.size(), 32u);  // the two waiting never reach the core
  EXPECT_TRUE(read(delayDataSourceProvider).empty());
  EXPECT_TRUE(read(pendingDelayTestsProvider).empty());
  EXPECT_TRUE(run.hasValue());
}

TEST_F(ProxiesActionTest, ALostTransportSkipsTheRestOfTheRun) {
  std::vector<Proxy> many;
  // One more than the pool holds, so exactly one test is waiting when the transport is lost.
  for (int i = 0; i < 33; ++i) many.push_back(proxy("p" + std::to_string(i)));
  auto run = act().delayTest(many, std::string("http://t"));
  scheduler.runUntilIdle();
  // Taken out by hand because answerOldest can only deliver a value, and this test needs an error.
  auto [name, promise] = std::move(proxies->heldDelays.front());
  proxies->heldDelays.pop_front();
  promise.setError(std::make_exception_ptr(
      core::CoreMethodException(core::code::kTransportDisconnected, "gone")));
  scheduler.runUntilIdle();
  // p0's failure frees a slot, yet the count stays at 32: with this error code the waiting test is
  // skipped and not sent to a core that is gone.
  EXPECT_EQ(proxies->delayCalls.size(), 32u);
  EXPECT_TRUE(logged("Delay test failed for p0: "));
  while (!proxies->heldDelays.empty()) proxies->answerOldest(3);
  scheduler.runUntilIdle();
  EXPECT_TRUE(run.hasValue());
  EXPECT_TRUE(read(pendingDelayTestsProvider).empty());
}

TEST_F(ProxiesActionTest, PushedDelaysAreBatchedIntoOnePublish) {
  act();
  int publishes = 0;
  keep.push_back(container().listen(delayDataSourceProvider,
                                    [&](const DelayMap*, const DelayMap&) { ++publishes; }));
  // Five delays under one url within the same 300 ms window: the listener must fire once, with all
  // five entries in the map.
  for (int i = 0; i < 5; ++i) act().setDelay(Delay{"p" + std::to_string(i), "u", i});
  scheduler.advance(300ms);
  EXPECT_EQ(publishes, 1);
  EXPECT_EQ(read(delayDataSourceProvider).at("u").size(), 5u);
}

TEST_F(ProxiesActionTest, ABurstSendsOnlyTheLastChoiceAndARefusalRestoresThePreBurstOne) {
  OrderedMap<std::string> selected;
  selected.set("G", "start");
  withCurrentProfile(selected);
  proxies->changeAnswer = ChangeProxyResult{"proxy not found", false};
  act().changeProxyDebounce("G", "a");
  // Each choice restarts the 600 ms wait. With "a" at 0, "b" at 200 and "c" at 400, the call is
  // due at 1000 ms; without the restart "a" would go out at 600.
  scheduler.advance(200ms);
  act().changeProxyDebounce("G", "b");
  scheduler.advance(200ms);
  act().changeProxyDebounce("G", "c");
  // The profile takes the choice before the core has been asked, which is why a refusal needs a
  // roll-back.
  EXPECT_EQ(selectionOf("G"), "c");  // shown at once
  scheduler.advance(599ms);
  EXPECT_TRUE(proxies->changes.empty());
  scheduler.advance(1ms);
  ASSERT_EQ(proxies->changes.size(), 1u);
  EXPECT_EQ(proxies->changes[0].proxyName, "c");
  // Back to "start" and not to "b": the value to restore is the one held before the first choice
  // of the burst, as neither "a" nor "b" ever reached the core.
  EXPECT_EQ(selectionOf("G"), "start");
  EXPECT_TRUE(logged("changeProxy(G -> c) failed: "));
  ASSERT_EQ(messenger.notifiers.size(), 1u);
  EXPECT_EQ(messenger.notifiers[0],
            "Failed to switch proxy; the previous selection has been restored");
  // A refused switch must leave existing connections alone.
  EXPECT_EQ(proxies->count("closeConnections") + proxies->count("resetConnections"), 0);
}

TEST_F(ProxiesActionTest, ASuccessfulChangeResetsOrClosesConnectionsAsSet) {
  struct Case {
    bool changed;
    bool closeSetting;
    std::string want;
  };
  // The first case has nothing changed, so no connection is touched even with the close setting
  // on. The other two differ only in that setting, which picks closing or resetting.
  for (const Case& t : {Case{false, true, ""}, Case{true, true, "closeConnections"},
                        Case{true, false, "resetConnections"}}) {
    SCOPED_TRACE(t.want);
    proxies->calls.clear();
    // The empty text means no refusal, even with changed false; the check after the loop confirms
    // that no case told the user of a failure.
    proxies->changeAnswer = ChangeProxyResult{"", t.changed};
    act();
    container().notifier(appSettingProvider).update([&](AppSettingProps s) {
      s.closeConnections = t.closeSetting;
      return s;
    });
    auto done = act().changeProxy("G", "x");
    scheduler.runUntilIdle();
    EXPECT_TRUE(done.hasValue());
    std::vector<std::string> want{"changeProxy"};
    if (!t.want.empty()) want.push_back(t.want);
    // Compares the whole list, so the order counts too: the switch comes first and the connections
    // are dealt with after it.
    EXPECT_EQ(proxies->calls, want);
  }
  EXPECT_TRUE(messenger.notifiers.empty());
}

TEST_F(ProxiesActionTest, GroupsAreFetchedAgainWhileEmptyThenPublished) {
  // Two empty answers, then one group: fetches at 0, 200 and 400 ms, the last of which ends the
  // retries.
  proxies->groupAnswers = {{}, {}, {group("G", {"a"})}};
  auto done = act().updateGroups();
  scheduler.runUntilIdle();
  EXPECT_EQ(proxies->count("getProxiesGroups"), 1);
  scheduler.advance(200ms);
  EXPECT_EQ(proxies->count("getProxiesGroups"), 2);
  scheduler.advance(200ms);
  ASSERT_TRUE(done.hasValue());
  EXPECT_EQ(proxies->count("getProxiesGroups"), 3);
  ASSERT_EQ(read(groupsProvider).size(), 1u);
  EXPECT_EQ(read(groupsProvider)[0].name, "G");
}

TEST_F(ProxiesActionTest, AFailingFetchCountsAsEmptyAndIsLogged) {
  act();
  // Gives the state an old group, so the empty list at the end proves that it was replaced and not
  // merely never filled.
  container().notifier(groupsProvider).setValue({group("Old", {"a"})});
  proxies->groupsFailure = std::make_exception_ptr(std::runtime_error("boom"));
  auto done = act().updateGroups();
  scheduler.advance(1s);
  ASSERT_TRUE(done.hasValue());
  // Three attempts in all, although a full second leaves time for more at 200 ms apart.
  EXPECT_EQ(proxies->count("getProxiesGroups"), 3);
  EXPECT_TRUE(logged("updateGroups error: "));
  EXPECT_TRUE(read(groupsProvider).empty());
}

TEST_F(ProxiesActionTest, TheCurrentGroupNameIsStoredOnlyWhenItChanges) {
  withCurrentProfile();
  act().updateCurrentGroupName("G");
  act().updateCurrentGroupName("G");
  scheduler.runUntilIdle();
  // The second call names the group already stored, so it must not cause another write.
  ASSERT_EQ(puts.size(), 1u);
  EXPECT_EQ(puts[0].currentGroupName, std::optional<std::string>("G"));
}

TEST_F(ProxiesActionTest, BoundPortsReachTheAction) {
  act();
  bindProxiesPorts(*ports, container());
  // A filled first answer ends the update without a retry, so no virtual time has to pass.
  proxies->groupAnswers = {{group("G", {"a"})}};
  auto done = ports->neighbours.updateGroups();
  scheduler.runUntilIdle();
  EXPECT_TRUE(done.hasValue());
  EXPECT_EQ(read(groupsProvider).size(), 1u);
}

}  // namespace
}  // namespace tw::test
