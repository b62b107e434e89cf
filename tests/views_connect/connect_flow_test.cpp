// The connect button's flow on virtual time over held fakes: every situation of the panel, the
// prompts each failure leads to, and the generation guard against stale steps.
#include "views/connect/connect_flow.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include "connect_test_support.h"
#include "l10n/app_localizations.h"
#include "platform/async/virtual_scheduler.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"
#include "providers/setup/profile_lookups.h"

namespace tw::connect::test {
namespace {

using namespace std::chrono_literals;

// One port call the flow is still waiting on. The text names the call and its argument, and
// answer() or finishRun() settles the promise, so a test decides when a step ends and with what
// result.
struct Held {
  std::string what;
  async::Promise<bool> promise;
};

// The flow sees the outside through fake ports that queue their calls here, while the scheduler
// supplies the time. The queues are declared after the flow and so would be destroyed before it,
// which is why the destructor resets the flow by hand.
struct ConnectFlowTest : ::testing::Test {
  async::VirtualScheduler scheduler;
  std::unique_ptr<state::Container> c;
  std::unique_ptr<ConnectFlow> flow;
  std::optional<LineTarget> target;
  std::deque<Held> probes;  // "answers HK", "race", "carries Auto", "local 7891"
  std::deque<Held> runs;    // "start", "start+init", "stop"
  std::deque<std::pair<ConnectMessage, async::Promise<bool>>> questions;
  std::vector<std::pair<std::string, std::string>> alerts;
  std::vector<std::pair<std::string, std::string>> chosen;
  std::vector<bool> enhanced;
  // The last staleness check the flow handed to connectionCarries, kept so that a test can call it
  // after a disconnect.
  std::function<bool()> carryIsCurrent;
  bool profileStale = false;  // the start-up refresh of the current profile failed
  int changes = 0;
  // The settings holders are released when unwatched; the application's saver keeps them.
  state::Subscription keep;

  static void SetUpTestSuite() { l10n::loadAppLocalizations(l10n::Locale{"en", "", ""}); }

  // The usual starting point is start-up finished, TUN off, a profile present and the automatic
  // target. The flow is built last so that it starts over this state.
  ConnectFlowTest() {
    c = std::make_unique<state::Container>(
        std::vector<state::Override>{currentProfileProvider.overrideWith(
            [](state::Ref& ref) { return ref.watch(testProfileProvider); })});
    keep = c->listen(configProvider, [](const Config*, const Config&) {});
    c->notifier(initProvider).setValue(true);
    c->notifier(groupsProvider).setValue(gatewayGroups());
    setPatch([](PatchClashConfig& p) {
      // This port is where the "local 7891" label of the second carry probe comes from.
      p.mixedPort = 7891;
      p.tun.enable = false;
    });
    Profile p;
    p.id = 1;
    c->notifier(testProfileProvider).setValue(p);
    target = automatic();
    flow = std::make_unique<ConnectFlow>(*c, ports(), [this] { ++changes; });
  }
  // The flow goes first because its ports capture this fixture. The subscription is then dropped
  // while the container still exists, and the final run drains the queued work before either the
  // container or the scheduler is destroyed.
  ~ConnectFlowTest() override {
    flow.reset();
    keep = {};
    scheduler.runUntilIdle();
  }

  // Exactly one of chosen line and automatic group is set in these two targets. The
  // connectionCarries fake relies on that, as it dereferences the group whenever no line is given.
  static LineTarget automatic() {
    return LineTarget{{"HK", "JP"}, "http://t/204", {}, "Automatic"};
  }
  static LineTarget chosenLine() { return LineTarget{{"HK", "JP"}, "http://t/204", "HK", {}}; }

  void setPatch(const std::function<void(PatchClashConfig&)>& change) {
    c->notifier(patchClashConfigProvider).update([&](PatchClashConfig p) {
      change(p);
      return p;
    });
  }
  // Running is expressed by a run time being present, so off has to store no value rather than
  // zero.
  void setRunning(bool on) {
    c->notifier(runTimeProvider).setValue(on ? std::optional<int64_t>(1000) : std::nullopt);
  }
  // The future belongs to the promise already sitting in the queue, so settling that entry later
  // resumes whatever waits on the port.
  async::Future<bool> hold(std::deque<Held>& queue, std::string what) {
    return queue.emplace_back(Held{std::move(what), {}}).promise.future();
  }
  ConnectPorts ports() {
    ConnectPorts p;
    p.lineTarget = [this] { return target; };
    // The test URL is ignored here, so the label can only tell which line was asked, not with
    // which address.
    p.lineAnswers = [this](std::string name, std::string) {
      return hold(probes, "answers " + name);
    };
    p.raceLines = [this](LineTarget) { return hold(probes, "race"); };
    p.connectionCarries = [this](LineTarget t, std::function<bool()> isCurrent) {
      carryIsCurrent = std::move(isCurrent);
      return hold(probes, "carries " + (t.line ? *t.line : *t.autoGroup));
    };
    p.localProxyCarries = [this](int port, std::string) {
      return hold(probes, "local " + std::to_string(port));
    };
    // The run state changes inside the continuation, before the flow learns the result, and only
    // on success. A start finished with false therefore leaves the proxy off without any help from
    // the test.
    p.setRunning = [this](bool running, bool initialize) {
      return hold(runs, running ? (initialize ? "start+init" : "start") : "stop")
          .then([this, running](const bool& ok) {
            if (ok) setRunning(running);
            return ok;
          });
    };
    p.ask = [this](ConnectMessage m) {
      return questions.emplace_back(std::move(m), async::Promise<bool>()).second.future();
    };
    // An alert completes at once, unlike a question, because it has no answer for the flow to
    // branch on.
    p.alert = [this](std::string title, std::string text) {
      alerts.emplace_back(std::move(title), std::move(text));
      return async::makeReadyFuture();
    };
    // Besides recording the call, this really writes the patch, so the attempt that follows sees
    // TUN on and skips the local-port probe.
    p.setEnhancedMode = [this](bool on) {
      enhanced.push_back(on);
      setPatch([on](PatchClashConfig& patch) { patch.tun.enable = on; });
      return async::makeReadyFuture();
    };
    // The choice is only recorded. A test that wants the target to follow it must set the target
    // itself.
    p.chooseNode = [this](std::string group, std::string proxy) {
      chosen.emplace_back(std::move(group), std::move(proxy));
    };
    p.lineLabel = [](const std::string& name) { return "Line " + name; };
    p.profileStale = [this] { return profileStale; };
    return p;
  }

  // Answers the oldest held probe, which must be `what`.
  void answer(const std::string& what, bool value) {
    // Steps already due run first, since the probe may not have been issued yet. The run at the
    // end lets the flow react before the caller makes its checks.
    scheduler.runUntilIdle();
    // A fatal assertion in a helper ends the helper and not the test, so the lines after a failed
    // answer() in the test body still execute.
    ASSERT_FALSE(probes.empty()) << "no probe held; wanted " << what;
    ASSERT_EQ(probes.front().what, what);
    // The entry leaves the queue before its promise is settled, so whatever the flow queues in
    // reaction joins a queue of unanswered calls alone.
    auto promise = std::move(probes.front().promise);
    probes.pop_front();
    promise.setValue(value);
    scheduler.runUntilIdle();
  }
  // Works as answer() does, but for starts and stops. Passing true also flips the run state
  // through the continuation in the setRunning port.
  void finishRun(const std::string& what, bool ok) {
    scheduler.runUntilIdle();
    ASSERT_FALSE(runs.empty()) << "no run held; wanted " << what;
    ASSERT_EQ(runs.front().what, what);
    auto promise = std::move(runs.front().promise);
    runs.pop_front();
    promise.setValue(ok);
    scheduler.runUntilIdle();
  }
  // Unlike answer(), this does not run the scheduler first, so the question must already have been
  // asked. The answer() or finishRun() before it takes care of that.
  void reply(bool confirm) {
    ASSERT_FALSE(questions.empty());
    auto promise = std::move(questions.front().second);
    questions.pop_front();
    promise.setValue(confirm);
    scheduler.runUntilIdle();
  }
  // The future of toggle() is dropped on purpose: the attempt stays pending on held promises long
  // after the press returns, and waiting for it here would never end.
  void press() {
    auto done = flow->toggle();
    scheduler.runUntilIdle();
  }
  // Start answered, the carry check reached and passed.
  void connectThroughCarry() {
    // Needs a press already made with the automatic target and TUN off. With TUN on, the last
    // answer would fail because no local probe is held.
    answer("race", true);
    finishRun("start", true);
    scheduler.advance(800ms);
    answer("carries Automatic", true);
    answer("local 7891", true);
  }
  void expectPanel(std::optional<ConnectState> pending, std::optional<ConnectStep> step,
                   bool enabled, ConnectState displayed, const std::string& name) {
    EXPECT_EQ(flow->pendingState(), pending) << name;
    EXPECT_EQ(flow->step(), step) << name;
    EXPECT_EQ(flow->enabled(), enabled) << name;
    EXPECT_EQ(flow->displayed(), displayed) << name;
  }
};

TEST_F(ConnectFlowTest, EverySituationOfThePanel) {
  struct Case {
    const char* name;
    std::function<void(ConnectFlowTest&)> reach;
    std::optional<ConnectState> pending;
    std::optional<ConnectStep> step;
    bool enabled;
    ConnectState displayed;
  };
  using S = ConnectState;
  // Each row stops the flow at one situation by leaving the next call unanswered, and the panel is
  // read there.
  const std::vector<Case> cases = {
      {"off and idle", [](ConnectFlowTest&) {}, std::nullopt, std::nullopt, true, S::disconnected},
      {"automatic pre-check", [](ConnectFlowTest& t) { t.press(); }, S::connecting,
       ConnectStep::finding, true, S::connecting},
      {"chosen-line pre-check",
       [](ConnectFlowTest& t) {
         // The target is replaced before the press so that the pre-check asks about a single line,
         // which the panel shows as checking instead of finding.
         t.target = chosenLine();
         t.press();
       },
       S::connecting, ConnectStep::checking, true, S::connecting},
      {"starting",
       [](ConnectFlowTest& t) {
         // The race has passed but the start is left held, so the button is disabled: a press can
         // cancel a pre-check, but not a start under way.
         t.press();
         t.answer("race", true);
       },
       S::connecting, std::nullopt, false, S::connecting},
      {"running, in the carry check",
       [](ConnectFlowTest& t) {
         // Once the start succeeds the pending state is cleared, so the panel already says
         // connected while the carry probe is still unanswered.
         t.press();
         t.answer("race", true);
         t.finishRun("start", true);
         t.scheduler.advance(800ms);
       },
       std::nullopt, std::nullopt, true, S::connected},
      {"stopping",
       [](ConnectFlowTest& t) {
         // The second press comes while connected, so it asks for a stop, which is left held to
         // keep the panel in disconnecting.
         t.press();
         t.connectThroughCarry();
         t.press();
       },
       S::disconnecting, std::nullopt, false, S::disconnecting},
  };
  for (const Case& row : cases) {
    // The rows leave calls held on purpose, so every row needs a new flow, empty queues, the proxy
    // off and the automatic target. Otherwise answer() would meet a leftover of the row before.
    flow.reset();
    probes.clear();
    runs.clear();
    setRunning(false);
    target = automatic();
    flow = std::make_unique<ConnectFlow>(*c, ports(), [this] { ++changes; });
    row.reach(*this);
    expectPanel(row.pending, row.step, row.enabled, row.displayed, row.name);
  }
}

TEST_F(ConnectFlowTest, AnAutomaticConnectChecksTheCoreThenTheLocalPort) {
  press();
  answer("race", true);
  finishRun("start", true);
  // The two advances pin the delay between a successful start and the first carry probe: nothing
  // is held at 799 ms, and the probe is there at 800 ms.
  scheduler.advance(799ms);
  EXPECT_TRUE(probes.empty());
  scheduler.advance(1ms);
  // With TUN off both probes have to pass, and in this order. The local one is not issued until
  // the core's has answered.
  answer("carries Automatic", true);
  answer("local 7891", true);
  expectPanel(std::nullopt, std::nullopt, true, ConnectState::connected, "connected");
  EXPECT_TRUE(questions.empty());
  EXPECT_TRUE(alerts.empty());

  press();  // a press while connected disconnects
  finishRun("stop", true);
  expectPanel(std::nullopt, std::nullopt, true, ConnectState::disconnected, "off again");
}

TEST_F(ConnectFlowTest, WithTunOnTheCoreProbeIsEnough) {
  setPatch([](PatchClashConfig& p) { p.tun.enable = true; });
  press();
  answer("race", true);
  finishRun("start", true);
  scheduler.advance(800ms);
  answer("carries Automatic", true);
  // In normal mode "local 7891" would be held at this point.
  EXPECT_TRUE(probes.empty());
  EXPECT_EQ(flow->displayed(), ConnectState::connected);
}

TEST_F(ConnectFlowTest, APressDuringThePreCheckCancelsAndTheLateResultChangesNothing) {
  press();
  ASSERT_EQ(flow->step(), ConnectStep::finding);
  // The second press takes effect at once, while the race is still held. The panel must be idle
  // before the late answer arrives.
  press();
  expectPanel(std::nullopt, std::nullopt, true, ConnectState::disconnected, "cancelled");
  // In a live attempt this true would lead to a start. The wait then outlasts the flow's 600 ms
  // and 800 ms delays, so a step scheduled by the cancelled attempt would show up.
  answer("race", true);
  scheduler.advance(2s);
  EXPECT_TRUE(runs.empty());
  EXPECT_TRUE(questions.empty());
  EXPECT_EQ(flow->displayed(), ConnectState::disconnected);
}

TEST_F(ConnectFlowTest, ADeadChosenLineWithAnotherAnsweringOffersAutomatic) {
  target = chosenLine();
  press();
  // A dead chosen line does not end the attempt. The flow clears the panel and then races the
  // lines to learn whether another one works, which decides the prompt.
  answer("answers HK", false);
  expectPanel(std::nullopt, std::nullopt, true, ConnectState::disconnected, "cleared first");
  answer("race", true);
  ASSERT_EQ(questions.size(), 1u);
  // The title shows that the name went through the lineLabel port, where HK becomes "Line HK".
  EXPECT_EQ(questions.front().first,
            (ConnectMessage{"Line HK isn't responding",
                            "This line didn't answer just now. Automatic picks the fastest line "
                            "that works.",
                            "Use Automatic (fastest)", "Cancel"}));
  reply(true);
  // The choice is made in Manual, the selector that lists Automatic as a member in
  // gatewayGroups().
  EXPECT_EQ(chosen, (std::vector<std::pair<std::string, std::string>>{{"Manual", "Automatic"}}));
  target = automatic();  // the choice went through
  // The reconnect waits 600 ms after the choice: no step at 599 ms, and a new race one millisecond
  // later.
  scheduler.advance(599ms);
  EXPECT_EQ(flow->step(), std::nullopt);
  scheduler.advance(1ms);
  EXPECT_EQ(flow->step(), ConnectStep::finding);  // a fresh pre-check
  answer("race", true);
  finishRun("start", true);
}

TEST_F(ConnectFlowTest, UseAutomaticWithoutAnAutomaticGroupDoesNothingMore) {
  // These groups replace the gateway ones and contain no url-test group, so the confirmed prompt
  // finds nothing to choose and the flow must not reconnect either.
  c->notifier(groupsProvider)
      .setValue({group("Manual", GroupType::Selector, {{"HK", "Shadowsocks"}}, "HK")});
  target = chosenLine();
  press();
  answer("answers HK", false);
  answer("race", true);
  reply(true);
  scheduler.advance(2s);
  EXPECT_TRUE(chosen.empty());
  EXPECT_TRUE(probes.empty());
  EXPECT_EQ(flow->displayed(), ConnectState::disconnected);
}

// The chosen line and the automatic target must end in the same prompt. The order of the two
// passes does not matter, as each one sets TUN and the target again.
TEST_F(ConnectFlowTest, NothingAnsweringInNormalModeSuggestsEnhancedModeAndReconnects) {
  for (bool chosenFirst : {true, false}) {
    // The previous pass turned TUN on through the setEnhancedMode port, and with it on the prompt
    // would be a different one.
    setPatch([](PatchClashConfig& p) { p.tun.enable = false; });
    target = chosenFirst ? chosenLine() : automatic();
    press();
    // A chosen line costs two probes, its own and then the race, while the automatic target goes
    // straight to the race.
    if (chosenFirst) answer("answers HK", false);
    answer("race", false);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions.front().first.title, "Try Enhanced mode");
    EXPECT_EQ(questions.front().first.confirmText, "Turn on Enhanced mode");
    reply(true);
    EXPECT_EQ(enhanced.back(), true);
    scheduler.advance(600ms);
    // Without the pre-check this time.
    EXPECT_EQ(flow->step(), std::nullopt);
    // The start being held already, with no race answered before it, is what proves that the
    // pre-check was skipped.
    finishRun("start", true);
    scheduler.advance(800ms);
    answer("carries " + std::string(chosenFirst ? "HK" : "Automatic"), true);
    EXPECT_TRUE(probes.empty());  // TUN is on now: no local-port check
    // Without this stop the press of the next pass would disconnect instead of starting a new
    // attempt.
    press();
    finishRun("stop", true);
  }
}

TEST_F(ConnectFlowTest, NothingAnsweringWithTunOnOffersConnectAnyway) {
  setPatch([](PatchClashConfig& p) { p.tun.enable = true; });
  press();
  answer("race", false);
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions.front().first,
            (ConnectMessage{"Tip",
                            "No line answered just now. Check that this device is online, then "
                            "try again.",
                            "Connect anyway", "Cancel"}));
  reply(true);
  EXPECT_EQ(flow->step(), std::nullopt);
  // The start is held right after the reply, with no time advanced: connecting anyway has no 600
  // ms wait, unlike turning on Enhanced mode.
  finishRun("start", true);
  scheduler.advance(800ms);
  answer("carries Automatic", true);  // the carry check still runs
}

TEST_F(ConnectFlowTest, DecliningAPromptLeavesTheProxyOffAndThePanelIdle) {
  press();
  answer("race", false);
  reply(false);
  // Five seconds exceed the delays used elsewhere in the flow, so a reconnect scheduled in spite
  // of the refusal would be seen in the runs.
  scheduler.advance(5s);
  EXPECT_TRUE(runs.empty());
  EXPECT_TRUE(enhanced.empty());
  expectPanel(std::nullopt, std::nullopt, true, ConnectState::disconnected, "declined");
}

TEST_F(ConnectFlowTest, AFailedStartReturnsToIdleWithoutAPrompt) {
  press();
  answer("race", true);
  // The run state is never set on failure, so the panel falls back to disconnected as soon as the
  // pending state is cleared. The wait then shows that no carry probe follows.
  finishRun("start", false);
  scheduler.advance(2s);
  expectPanel(std::nullopt, std::nullopt, true, ConnectState::disconnected, "start failed");
  EXPECT_TRUE(probes.empty());
  EXPECT_TRUE(questions.empty());
}

// The pre-check passes in all rows, so the failure always comes from the carry check. What is
// offered next depends on TUN and on whether a line was chosen.
TEST_F(ConnectFlowTest, TrafficNotPassingSwitchesOffThenPrompts) {
  struct Case {
    const char* name;
    bool tun;
    bool chosen;
    bool coreCarries;    // false: the core probe fails; true: only the local port fails
    std::string prompt;  // the question's title, or "alert" for the alert
  };
  const std::vector<Case> cases = {
      {"normal mode, core probe fails", false, false, false, "Try Enhanced mode"},
      {"normal mode, local port fails", false, true, true, "Try Enhanced mode"},
      {"TUN on, automatic", true, false, false, "alert"},
      {"TUN on, chosen line", true, true, false, "Disconnected: the line carried no traffic"},
  };
  for (const Case& row : cases) {
    questions.clear();
    alerts.clear();
    setPatch([&](PatchClashConfig& p) { p.tun.enable = row.tun; });
    target = row.chosen ? chosenLine() : automatic();
    press();
    answer(row.chosen ? "answers HK" : "race", true);
    finishRun("start", true);
    scheduler.advance(800ms);
    answer(row.chosen ? "carries HK" : "carries Automatic", row.coreCarries);
    // The local port is probed only after the core's probe passed with TUN off. In this table that
    // is the second row: HK carries, port 7891 does not.
    if (row.coreCarries) answer("local 7891", false);
    expectPanel(ConnectState::disconnecting, std::nullopt, false, ConnectState::disconnecting,
                row.name);
    // The stop is still held here. Prompting now would leave the user reading a question while the
    // proxy carries nothing, so the prompt must wait for finishRun().
    EXPECT_TRUE(questions.empty() && alerts.empty()) << row.name << ": prompt before the stop";
    finishRun("stop", true);
    // With TUN on and the automatic target there is neither Enhanced mode nor another choice to
    // offer, so the message is an alert without a question.
    if (row.prompt == "alert") {
      ASSERT_EQ(alerts.size(), 1u) << row.name;
      EXPECT_EQ(alerts[0].first, "Disconnected: the line carried no traffic");
    } else {
      ASSERT_EQ(questions.size(), 1u) << row.name;
      EXPECT_EQ(questions.front().first.title, row.prompt) << row.name;
      // Declining leaves the flow idle, so that the press of the next row starts a connect.
      reply(false);
    }
    EXPECT_EQ(flow->displayed(), ConnectState::disconnected) << row.name;
  }
}

// Over a profile whose start-up refresh failed, every failing connect says to update the profile
// instead of offering another line or Enhanced mode, which cannot bring back lines that moved; a
// connect that gets through says nothing.
TEST_F(ConnectFlowTest, AFailedConnectOverAStaleProfileSaysToUpdateIt) {
  const std::string update =
      "Your lines could not be refreshed, so they may be out of date. Open Profiles, choose "
      "Update, then connect again.";
  struct Case {
    const char* name;
    bool tun;
    bool chosen;
    bool precheckAnswers;
    bool carries;
  };
  const std::vector<Case> cases = {
      {"nothing answers in normal mode", false, false, false, false},
      {"nothing answers with TUN on", true, false, false, false},
      {"the chosen line is dead, another answers", false, true, false, false},
      {"no traffic in normal mode", false, false, true, false},
      {"no traffic with TUN on, chosen line", true, true, true, false},
      {"traffic passes", false, false, true, true},
  };
  // The port reads this member when it is called, so setting it after the flow was built still
  // takes effect.
  profileStale = true;
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    questions.clear();
    alerts.clear();
    setPatch([&](PatchClashConfig& p) { p.tun.enable = row.tun; });
    target = row.chosen ? chosenLine() : automatic();
    press();
    answer(row.chosen ? "answers HK" : "race", row.precheckAnswers);
    // Only the dead chosen line row gets here. HK answers false and the race answers true, which
    // over a fresh profile would offer Automatic, so this row shows that the stale profile takes
    // precedence.
    if (!row.precheckAnswers && row.chosen && !row.tun) answer("race", true);
    if (row.precheckAnswers) {
      finishRun("start", true);
      scheduler.advance(800ms);
      answer(row.chosen ? "carries HK" : "carries Automatic", row.carries);
      if (row.carries && !row.tun) answer("local 7891", true);
      // As with a fresh profile, the proxy is switched off before anything is said.
      if (!row.carries) finishRun("stop", true);
    }
    EXPECT_TRUE(questions.empty()) << "no other way is offered";
    if (row.carries) {
      EXPECT_TRUE(alerts.empty());
      EXPECT_EQ(flow->displayed(), ConnectState::connected);
      press();
      finishRun("stop", true);
    } else {
      ASSERT_EQ(alerts.size(), 1u);
      EXPECT_EQ(alerts[0], std::make_pair(std::string("Tip"), update));
      EXPECT_EQ(flow->displayed(), ConnectState::disconnected);
    }
    // This list is never cleared between rows, so the check covers the rows before as well.
    EXPECT_TRUE(enhanced.empty());
    // Each row has to consume the calls it caused. A leftover would be a step nobody expected, and
    // it would also break the next row's answer().
    EXPECT_TRUE(probes.empty() && runs.empty());
  }
}

TEST_F(ConnectFlowTest, BeforeStartUpFinishedTheStartInitializesAndTheCarryCheckStillRuns) {
  // The target port still returns the automatic target, so it is the unfinished start-up alone
  // that makes the press skip the pre-check and ask for a start with initialization.
  c->notifier(initProvider).setValue(false);
  press();
  EXPECT_EQ(flow->step(), std::nullopt);  // no target yet: no pre-check
  finishRun("start+init", true);
  scheduler.advance(800ms);
  answer("carries Automatic", true);
  answer("local 7891", true);
}

TEST_F(ConnectFlowTest, InGlobalModeNoLineIsChecked) {
  // Without a target there is nothing to race before the start and nothing to probe after it, so a
  // successful start is the end of the attempt.
  target.reset();  // what lineTargetOf gives in Global mode
  press();
  finishRun("start", true);
  scheduler.advance(5s);
  EXPECT_TRUE(probes.empty());
  EXPECT_EQ(flow->displayed(), ConnectState::connected);
}

TEST_F(ConnectFlowTest, ADisconnectWhileTheCarryCheckWaitsMakesItStale) {
  press();
  answer("race", true);
  finishRun("start", true);
  scheduler.advance(800ms);
  scheduler.runUntilIdle();
  press();  // disconnect
  // The check must report stale while the stop is still held, since a probe loop asks it before
  // the stop has finished.
  ASSERT_TRUE(carryIsCurrent);
  EXPECT_FALSE(carryIsCurrent());
  // TUN is off, so in a live attempt this true would lead to the local-port probe. The empty
  // probes below show that the flow checked its own staleness too.
  answer("carries Automatic", true);  // what connectionCarries reports once stale
  finishRun("stop", true);
  scheduler.advance(2s);
  EXPECT_TRUE(questions.empty());
  EXPECT_TRUE(probes.empty());
}

TEST_F(ConnectFlowTest, TheButtonsHandlerFollowsProfileBlockAndRunState) {
  struct Case {
    const char* name;
    bool profile;
    bool blocked;
    bool running;
    bool enabled;
  };
  // A running proxy can always be switched off; when it is off, a press needs a profile and no
  // block. So "blocked, off" gives false and "blocked, on" gives true, and a missing profile
  // matters only while off.
  const std::vector<Case> cases = {
      {"no profile, off", false, false, false, false},
      {"profile, off", true, false, false, true},
      {"blocked, off", true, true, false, false},
      {"blocked, on: may still disconnect", true, true, true, true},
      {"no profile, on", false, false, true, true},
  };
  for (const Case& row : cases) {
    std::optional<Profile> profile;
    if (row.profile) profile = Profile{};
    c->notifier(testProfileProvider).setValue(profile);
    flow->setHomeBlocked(row.blocked);
    setRunning(row.running);
    // Lets the provider changes reach the flow before its state is read.
    scheduler.runUntilIdle();
    EXPECT_EQ(flow->enabled(), row.enabled) << row.name;
  }
  // A press on a disabled button does nothing; on a blocked running proxy it disconnects.
  setRunning(false);
  // The last row left no profile, so the button is disabled once the proxy is off.
  scheduler.runUntilIdle();
  press();
  EXPECT_TRUE(probes.empty() && runs.empty());
  setRunning(true);
  scheduler.runUntilIdle();
  press();
  finishRun("stop", true);
  EXPECT_EQ(flow->displayed(), ConnectState::disconnected);
}

TEST_F(ConnectFlowTest, AnAttemptThatOutlivesThePanelStopsAtItsNextStep) {
  press();
  answer("race", true);
  // The flow is destroyed with its start still held. The start then completes through the
  // fixture's own port, and the continuation must notice that the panel is gone instead of going
  // on to the carry check.
  flow.reset();
  finishRun("start", true);
  scheduler.advance(5s);
  EXPECT_TRUE(probes.empty());
  EXPECT_TRUE(questions.empty());
}

}  // namespace
}  // namespace tw::connect::test
