// Set-up triggers: the debounce window and pending force, updateConfig, fullSetup and the start-up
// status.
#include "action_fixture.h"
#include "actions/setup_action.h"
#include "providers/app/list_holders.h"
#include "providers/app/loading.h"

namespace tw::test {
namespace {

using namespace std::chrono_literals;

// Adds a profile without selecting it; a test selects it itself or through appliedOnce.
struct TriggersTest : ActionTest {
  TriggersTest() {
    addProfile(1);
    fake->base.config = Json::parse(R"({"proxies": []})");
    fake->base.digest = "d";
  }
  SetupAction& setup() { return action(setupActionProvider); }
  // One applied set-up, so that an unforced apply of the same inputs is skipped.
  void appliedOnce() {
    container().notifier(currentProfileIdProvider).setValue(1);
    ApplyOptions options;
    auto f = setup().applyProfile(options);
    scheduler.runUntilIdle();
    // ASSERT_EQ returns from the function it stands in, so this helper has to be void.
    ASSERT_EQ(fake->setups.size(), 1u);
  }
};

TEST_F(TriggersTest, ABurstWithOneForcedRequestRunsOneForcedSilentSetUp) {
  appliedOnce();
  // The three calls come at 0, 500 and 1000 ms. Each one restarts the window, so the set-up is due
  // at 3000 ms.
  setup().applyProfileDebounce(false);
  scheduler.advance(500ms);
  setup().applyProfileDebounce(true);
  scheduler.advance(500ms);
  // This unforced request must not cancel the force asked for by the one before it.
  setup().applyProfileDebounce(false);
  // The set-up took no virtual time: the window is the 2 s minimum, counted from the last call.
  scheduler.advance(1999ms);
  EXPECT_EQ(fake->setups.size(), 1u);
  scheduler.advance(1ms);
  // The inputs are unchanged, so a second set-up can only come from a forced run.
  EXPECT_EQ(fake->setups.size(), 2u);
  // The force is used up by the run; otherwise it would leak into the next request.
  EXPECT_FALSE(setup().pendingForce());
  // The debounced run is silent: it leaves the loading flag for the proxies off.
  EXPECT_FALSE(read(loadingProvider(LoadingTag::proxies)));
}

TEST_F(TriggersTest, StoppingTheProxyDropsAPendingForcedApply) {
  appliedOnce();
  container().notifier(initProvider).setValue(true);
  setup().setRunning(true, false);
  scheduler.runUntilIdle();
  setup().applyProfileDebounce(true);
  setup().setRunning(false, false);
  // Ten seconds go well past the 2 s window, so a request still pending would have run.
  scheduler.advance(10s);
  EXPECT_EQ(fake->setups.size(), 1u);
  // A later unforced request stays unforced: the unchanged inputs are skipped.
  setup().applyProfileDebounce(false);
  // Had the stop dropped the timer but kept the force, this request would send a second set-up.
  scheduler.advance(10s);
  EXPECT_EQ(fake->setups.size(), 1u);
}

TEST_F(TriggersTest, UpdateConfigSendsTheEffectivePatchOrHandsOverToARestart) {
  setPatch([](PatchClashConfig& p) { p.mixedPort = 7900; });
  auto sent = setup().updateConfig();
  scheduler.runUntilIdle();
  ASSERT_EQ(fake->updates.size(), 1u);
  EXPECT_EQ(fake->updates[0].mixedPort, 7900);

  ports->desktop.authorizeCore = [] { return async::makeReadyFuture(AuthorizeCode::success); };
  // The new container starts without the port set above, so the update now depends on TUN alone.
  containerWith({});
  setPatch([](PatchClashConfig& p) { p.tun.enable = true; });
  fake->updates.clear();
  auto handedOver = setup().updateConfig();
  scheduler.runUntilIdle();
  // The restart applies the whole configuration again, so no separate update is sent.
  EXPECT_TRUE(fake->updates.empty());
  EXPECT_EQ(fake->count("restart"), 1);
}

TEST_F(TriggersTest, UpdateConfigDebounceWaitsTheDefaultWindow) {
  // Two calls in one window give a single update, 600 ms after the last.
  setup().updateConfigDebounce();
  setup().updateConfigDebounce();
  scheduler.advance(599ms);
  EXPECT_TRUE(fake->updates.empty());
  scheduler.advance(1ms);
  EXPECT_EQ(fake->updates.size(), 1u);
}

TEST_F(TriggersTest, FullSetupBeforeStartUpTouchesNothing) {
  container().notifier(logsProvider).add(Log{});
  auto r = setup().fullSetup();
  scheduler.runUntilIdle();
  // Like an early start, an early full set-up answers true, and the log entry stays.
  EXPECT_TRUE(r.value());
  EXPECT_EQ(read(logsProvider).size(), 1u);
  EXPECT_TRUE(fake->setups.empty());
}

TEST_F(TriggersTest, FullSetupEmptiesTheListsBeforeTheSetUpCompletes) {
  appliedOnce();
  container().notifier(initProvider).setValue(true);
  container().notifier(logsProvider).add(Log{});
  container().notifier(requestCountProvider).setValue(5);
  auto r = setup().fullSetup();
  // Checked before the scheduler runs: the lists are emptied within the call itself, so entries
  // from the new set-up cannot be lost to a late clearing.
  EXPECT_TRUE(read(logsProvider).empty());
  EXPECT_EQ(read(requestCountProvider), 0);
  scheduler.runUntilIdle();
  EXPECT_TRUE(r.value());
  EXPECT_EQ(fake->setups.size(), 2u);  // forced despite unchanged inputs
}

TEST_F(TriggersTest, StartUpAppliesWithTheProxyOffOrStartsWithAutoRun) {
  for (bool autoRun : {false, true}) {
    SCOPED_TRACE(autoRun);
    fake->calls.clear();
    // This global state outlives the container, so it is set again for each pass.
    globalState().bootStatusPending = true;
    containerWith({});
    container().notifier(currentProfileIdProvider).setValue(1);
    container().notifier(initProvider).setValue(true);
    container().notifier(appSettingProvider).update([autoRun](AppSettingProps p) {
      p.autoRun = autoRun;
      return p;
    });
    auto done = setup().initStatus();
    scheduler.runUntilIdle();
    ASSERT_TRUE(done.hasValue());
    // One set-up is sent in both passes; starting with autoRun does not add another.
    EXPECT_EQ(fake->count("setupConfig"), 1);
    EXPECT_EQ(fake->count("startListener"), autoRun ? 1 : 0);
    EXPECT_EQ(read(runTimeProvider).has_value(), autoRun);
    // With the proxy off the flag stays true after start-up; with autoRun the start clears it.
    EXPECT_EQ(globalState().bootStatusPending, !autoRun);
  }
}

TEST_F(TriggersTest, AutoApplySkipsUnchangedInputs) {
  appliedOnce();
  setup().autoApplyProfile();
  // One millisecond is enough here, in contrast to the debounced calls above.
  scheduler.advance(1ms);
  EXPECT_EQ(fake->setups.size(), 1u);
  // The port is part of the overlay, so the digest changes and the same call now sends a set-up.
  setPatch([](PatchClashConfig& p) { p.mixedPort = 7111; });
  setup().autoApplyProfile();
  scheduler.advance(1ms);
  EXPECT_EQ(fake->setups.size(), 2u);
}

}  // namespace
}  // namespace tw::test
