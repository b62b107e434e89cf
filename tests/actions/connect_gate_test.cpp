// The connect gate: every road to a connection refuses while signed out, with the signed-out text,
// and sends the core nothing; signed in, each road still connects.
#include "action_fixture.h"
#include "l10n/app_localizations.h"
#include "actions/common_action.h"
#include "actions/connect_gate.h"
#include "actions/setup_action.h"
#include "providers/app/list_holders.h"
#include "providers/config/settings_providers.h"
#include "providers/gateway/gateway_session.h"
#include "providers/global_state.h"

namespace tw::test {
namespace {

struct ConnectGateTest : ActionTest {
  // The signed-out notice is compared word for word, so the English texts must be loaded.
  ConnectGateTest() { AppLocalizations::load(l10n::Locale{"en", {}, {}}); }
  SetupAction& setup() { return action(setupActionProvider); }
};

struct Road {
  const char* name;
  std::function<void(ConnectGateTest&)> connect;
};

// Each entry reaches a connection through a different way in, and the test runs it both signed out
// and signed in, so a new way to connect belongs in this list. The test also compares the auto-run
// name, so renaming that entry means changing the check too.
const std::vector<Road> kRoads = {
    // The tray's "Connect" and the hot key both toggle through the common action.
    {"tray and hot key",
     [](ConnectGateTest& t) { t.action(commonActionProvider).toggleRunning(); }},
    // The connect panel's port (a link that connects goes the same way).
    {"connect panel",
     [](ConnectGateTest& t) {
       // A refused setRunning gives a failed future. Running it inside safeRun lets the refusal
       // become a notice, which the test then finds in the messenger.
       globalState().safeRun<bool>([&t] { return t.setup().setRunning(true, true); });
     }},
    {"plain start after start-up",
     [](ConnectGateTest& t) {
       // Marks start-up as done, so the start that follows is not the first one and takes the
       // plain path.
       t.container().notifier(initProvider).setValue(true);
       globalState().safeRun<bool>([&t] { return t.setup().setRunning(true, false); });
     }},
    {"auto-run at start",
     [](ConnectGateTest& t) {
       // This flag is global and not part of the container, so a new container does not bring it
       // back after an earlier road has used it.
       globalState().bootStatusPending = true;
       t.container().notifier(initProvider).setValue(true);
       t.container().notifier(appSettingProvider).update([](AppSettingProps p) {
         p.autoRun = true;
         return p;
       });
       // The result is not looked at here; the test judges this road by the core's calls and the
       // run time.
       t.setup().initStatus().ignore();
     }},
};

TEST_F(ConnectGateTest, EveryRoadRefusesWhileSignedOutAndConnectsWhenSignedIn) {
  for (const bool signedInNow : {false, true}) {
    for (const Road& road : kRoads) {
      SCOPED_TRACE(std::string(road.name) + (signedInNow ? ", signed in" : ", signed out"));
      signedIn = signedInNow;
      fake->calls.clear();
      messenger.notifiers.clear();
      // Each pairing gets a new container. With a run time left over from the road before,
      // toggleRunning would stop the proxy instead of starting it.
      containerWith({});
      container().notifier(currentProfileIdProvider).setValue(1);
      road.connect(*this);
      scheduler.runUntilIdle();
      EXPECT_EQ(fake->count("startListener"), signedInNow ? 1 : 0);
      EXPECT_EQ(read(runTimeProvider).has_value(), signedInNow);
      if (signedInNow) continue;
      EXPECT_EQ(fake->count("setupConfig"), 0) << "nothing reaches the core";
      // The auto-run road has no expected notice here. For the others the whole list is compared,
      // so the same notice shown twice fails as well.
      if (std::string(road.name) != "auto-run at start") {
        EXPECT_EQ(messenger.notifiers, std::vector<std::string>{"You are not logged in."});
      }
    }
  }
}

TEST_F(ConnectGateTest, AnAutoRunWhileSignedOutLetsStartUpGoOnWithTheProxyOff) {
  signedIn = false;
  globalState().bootStatusPending = true;
  container().notifier(currentProfileIdProvider).setValue(1);
  container().notifier(initProvider).setValue(true);
  container().notifier(appSettingProvider).update([](AppSettingProps p) {
    p.autoRun = true;
    return p;
  });
  auto done = setup().initStatus();
  scheduler.runUntilIdle();
  ASSERT_TRUE(done.isReady());
  // setRunning reports a refusal as an error, but during start-up the refusal must stay inside
  // initStatus, so that the rest of start-up goes on.
  EXPECT_TRUE(done.hasValue()) << "no start-up failure for a signed-out user";
  EXPECT_EQ(fake->count("startListener"), 0);
}

TEST_F(ConnectGateTest, AStartWaitsForTheStoredSessionAndThenFollowsIt) {
  for (const bool stored : {false, true}) {
    SCOPED_TRACE(stored);
    // Stands for a stored session that is still being read. Until it is completed, the start may
    // neither reach the core nor be refused.
    async::Promise<bool> reading;
    // The port refers to this round's promise, so it is set again in each round, before the new
    // container is built.
    ports->data.signedIn = [&] { return reading.future(); };
    fake->calls.clear();
    containerWith({});
    container().notifier(currentProfileIdProvider).setValue(1);
    auto started = setup().setRunning(true, true);
    scheduler.runUntilIdle();
    EXPECT_FALSE(started.isReady());
    EXPECT_EQ(fake->count("startListener"), 0);
    reading.setValue(stored);
    scheduler.runUntilIdle();
    ASSERT_TRUE(started.isReady());
    // With a stored session the start succeeds; without one the same future ends in an error.
    EXPECT_EQ(started.hasValue(), stored);
    started.ignore();
    EXPECT_EQ(fake->count("startListener"), stored ? 1 : 0);
  }
}

TEST_F(ConnectGateTest, AStopPassesWithoutAskingTheSession) {
  signedIn = true;
  container().notifier(currentProfileIdProvider).setValue(1);
  action(commonActionProvider).toggleRunning();
  scheduler.runUntilIdle();
  ASSERT_TRUE(read(runTimeProvider).has_value());
  // From here on the session would answer signed out. A stop that went through the gate would be
  // refused, and the proxy could not be turned off.
  ports->data.signedIn = [] { return async::makeReadyFuture(false); };
  auto stopped = setup().setRunning(false, false);
  scheduler.runUntilIdle();
  EXPECT_TRUE(stopped.hasValue());
  EXPECT_EQ(fake->count("stopListener"), 1);
}

TEST_F(ConnectGateTest, AnEndedSessionStopsTheProxy) {
  container().notifier(currentProfileIdProvider).setValue(1);
  // Reading the action creates it, and only then does it follow the session; without this line the
  // later sign-out could go unnoticed.
  setup();  // listening from here on
  auto& session = container().notifier(gatewaySessionProvider);
  GatewaySessionState in;
  in.ready = in.signedIn = true;
  session.setValue(in);
  action(commonActionProvider).toggleRunning();
  scheduler.runUntilIdle();
  ASSERT_TRUE(read(runTimeProvider).has_value());
  // ready stays true and signedIn keeps its default, so this is a session known to be over, not
  // one still being read.
  GatewaySessionState out;
  out.ready = true;
  out.reason = gateway::SignOutReason::expired;
  session.setValue(out);
  scheduler.runUntilIdle();
  EXPECT_EQ(fake->count("stopListener"), 1);
  EXPECT_FALSE(read(runTimeProvider).has_value());
  // Signing in again does not connect by itself.
  session.setValue(in);
  scheduler.runUntilIdle();
  // Still the one start from the toggle above, although the session is signed in again.
  EXPECT_EQ(fake->count("startListener"), 1);
}

}  // namespace
}  // namespace tw::test
