// DesktopCoreLifecycle under virtual time, with fake processes and a fake socket server.

#include <gtest/gtest.h>

#include "../core/fake_ipc_server.h"
#include "core/desktop/desktop_core_lifecycle.h"
#include "fake_core_launcher.h"
#include "platform/async/log_sink.h"
#include "platform/async/virtual_scheduler.h"

namespace tw::core {
namespace {

using namespace std::chrono_literals;
using test::FakeCoreLauncher;
using test::FakeIpcServer;
using test::FakeProcess;

// Runs DesktopCoreLifecycle through start, restart and close with fake processes and a fake socket
// server, on time that moves only when a test moves it. The launch hook connects the newest server
// at once or not at all, as connects says, and a process's exit disconnects its server. Requests
// return futures that settle() or failureOf() read, while a core lost without a request arrives
// through the failures stream; many tests check that an event shows up in one of these and not in
// the other.
class LifecycleTest : public ::testing::Test {
 protected:
  enum class Connects { atOnce, never };

  void SetUp() override {
    // Reads connects at the moment of launch, so a test can change it between two starts of the
    // same lifecycle.
    launcher->onStart = [this](FakeProcess& process) {
      auto server = servers.back();
      process.onExit = [server] { server->disconnect(); };
      if (connects == Connects::atOnce) server->connect();
    };
    lifecycle = std::make_unique<DesktopCoreLifecycle>(
        HelperLauncherResolver(launcher),
        [this] {
          servers.push_back(std::make_shared<FakeIpcServer>());
          return IpcCoreTransport::create("/tmp/test.sock", test::bindTo(servers.back()));
        },
        DesktopCoreTimeouts{}, [this] { return "000000000000000" + std::to_string(++ids % 10); });
    failureSub = lifecycle->failures().listen(
        [this](const DesktopCoreFailure& f) { failures.push_back(f); });
  }
  void TearDown() override {
    // Cancelled first, so that whatever the remaining timers set off is no longer recorded.
    failureSub.cancel();
    scheduler.runAllTimers();
  }

  template <class T>
  T settle(const async::Future<T>& f) {
    // Runs the work that is due but does not move time, so a future that still waits for a timeout
    // is not ready here.
    scheduler.runUntilIdle();
    EXPECT_TRUE(f.isReady());
    return f.value();
  }
  static DesktopCoreFailure failureOf(const async::Future<CoreLifecycleResult>& f) {
    EXPECT_TRUE(f.hasError());
    try {
      f.value();
    } catch (const DesktopCoreFailure& failure) {
      return failure;
    }
    // Reached only when value() returned normally; an exception of another type leaves the
    // function and fails the test.
    ADD_FAILURE() << "not a DesktopCoreFailure";
    return DesktopCoreFailure("none", DesktopCorePhase::idle, 0);
  }
  DesktopCorePhase phase() const { return phaseOf(lifecycle->state()); }

  async::VirtualScheduler scheduler;
  std::shared_ptr<FakeCoreLauncher> launcher = std::make_shared<FakeCoreLauncher>();
  std::vector<std::shared_ptr<FakeIpcServer>> servers;
  Connects connects = Connects::atOnce;
  // Feeds the last digit of the session id. The remainder by 10 keeps it to one digit, so the id
  // stays 16 characters long, and ids repeat after ten starts.
  int ids = 0;
  std::unique_ptr<DesktopCoreLifecycle> lifecycle;
  std::vector<DesktopCoreFailure> failures;
  Subscription failureSub;
};

TEST_F(LifecycleTest, StartWhileRunningTouchesNothing) {
  EXPECT_EQ(settle(lifecycle->start()).outcome, CoreLifecycleOutcome::applied);
  EXPECT_EQ(phase(), DesktopCorePhase::running);
  ASSERT_TRUE(lifecycle->session());
  EXPECT_EQ(lifecycle->session()->generation, 1);
  EXPECT_EQ(launcher->socketPaths, std::vector<std::string>{"/tmp/test.sock"});
  EXPECT_EQ(settle(lifecycle->start()).outcome, CoreLifecycleOutcome::applied);
  // The second start reports applied as well, but no process was launched for it.
  EXPECT_EQ(launcher->processes.size(), 1u);
  EXPECT_EQ(launcher->processes[0]->sigterms, 0);
}

TEST_F(LifecycleTest, RestartDuringConnectingCoalescesIntoOneProcess) {
  connects = Connects::never;
  auto start = lifecycle->start();
  scheduler.runUntilIdle();
  ASSERT_EQ(launcher->processes.size(), 1u);
  auto restart = lifecycle->restart();
  scheduler.runUntilIdle();
  // This single connection serves both requests: the restart takes it over and the earlier start
  // ends as coalesced.
  servers.back()->connect();
  EXPECT_EQ(settle(start).outcome, CoreLifecycleOutcome::coalesced);
  EXPECT_EQ(settle(restart).outcome, CoreLifecycleOutcome::applied);
  EXPECT_EQ(launcher->processes.size(), 1u);
  EXPECT_EQ(phase(), DesktopCorePhase::running);
}

TEST_F(LifecycleTest, RestartOfARunningCoreStartsAFreshOne) {
  settle(lifecycle->start());
  EXPECT_EQ(settle(lifecycle->restart()).outcome, CoreLifecycleOutcome::applied);
  ASSERT_EQ(launcher->processes.size(), 2u);
  EXPECT_TRUE(launcher->processes[0]->exited);
  EXPECT_EQ(lifecycle->session()->generation, 2);
  // The old process disconnected when it was stopped, but a requested end is not reported as a
  // lost core.
  EXPECT_TRUE(failures.empty());
}

TEST_F(LifecycleTest, CloseRightAfterStartSupersedesIt) {
  for (auto when : {Connects::never, Connects::atOnce}) {
    SCOPED_TRACE(when == Connects::never ? "while connecting" : "before the worker ran");
    // The framework has already called SetUp for the first round, so each round tears down and
    // builds up by hand. The new launcher must be in place before SetUp, which installs the hook
    // on it and hands it to the lifecycle.
    TearDown();
    launcher = std::make_shared<FakeCoreLauncher>();
    connects = when;
    servers.clear();
    failures.clear();
    SetUp();
    auto start = lifecycle->start();
    // Skipped in the other round, so there the close arrives before the scheduler has run any of
    // the start.
    if (when == Connects::never) scheduler.runUntilIdle();
    auto close = lifecycle->close();
    EXPECT_EQ(settle(start).outcome, CoreLifecycleOutcome::superseded);
    EXPECT_EQ(settle(close).outcome, CoreLifecycleOutcome::applied);
    EXPECT_EQ(phase(), DesktopCorePhase::closed);
    // Also holds when the close came so early that no process was launched.
    for (const auto& p : launcher->processes) EXPECT_TRUE(p->exited);
    EXPECT_TRUE(servers.back()->closed);
  }
}

TEST_F(LifecycleTest, EveryRequestAfterCloseFails) {
  settle(lifecycle->start());
  auto first = lifecycle->close();
  auto second = lifecycle->close();
  EXPECT_EQ(settle(first).outcome, CoreLifecycleOutcome::applied);
  EXPECT_EQ(settle(second).outcome, CoreLifecycleOutcome::applied);
  EXPECT_TRUE(launcher->processes[0]->exited);
  for (auto request : {&DesktopCoreLifecycle::start, &DesktopCoreLifecycle::restart}) {
    auto f = (lifecycle.get()->*request)();
    scheduler.runUntilIdle();
    const auto failure = failureOf(f);
    EXPECT_EQ(failure.code, "lifecycle_closed");
    EXPECT_EQ(failure.phase, DesktopCorePhase::closed);
    // The same number for both refused requests, so a refused request does not raise the revision.
    EXPECT_EQ(failure.revision, 2);
  }
}

TEST_F(LifecycleTest, ACoreThatNeverConnectsFailsTheStartAndIsStopped) {
  connects = Connects::never;
  auto start = lifecycle->start();
  // The connect limit is 10 s: at 9.999 s the start still waits, and the last millisecond ends it.
  scheduler.advance(9999ms);
  EXPECT_FALSE(start.isReady());
  scheduler.advance(1ms);
  const auto failure = failureOf(start);
  EXPECT_EQ(failure.code, "start_failed");
  // The failure keeps the phase in which it happened, while the lifecycle itself has moved on to
  // failed.
  EXPECT_EQ(failure.phase, DesktopCorePhase::starting);
  EXPECT_EQ(failure.causeText(), "Core transport connection timed out");
  EXPECT_TRUE(launcher->processes[0]->exited);
  EXPECT_EQ(phase(), DesktopCorePhase::failed);
  EXPECT_FALSE(lifecycle->unconfirmedLease());
  EXPECT_TRUE(failures.empty());  // a failed request is not a lost core
}

TEST_F(LifecycleTest, ACoreProgramThatCannotRunFailsTheStartAndLogsNoOtherError) {
  std::vector<std::string> unhandled;
  // The reporter is shared by the whole program and captures a local vector, so it is cleared
  // again before the test ends.
  async::setUnhandledErrorReporter(
      [&unhandled](std::exception_ptr e) { unhandled.push_back(async::describeError(e)); });
  launcher->startError = "execvp: No such file or directory";
  auto start = lifecycle->start();
  scheduler.runUntilIdle();
  const auto failure = failureOf(start);
  EXPECT_EQ(failure.code, "start_failed");
  EXPECT_EQ(failure.startStep, DesktopCoreStartStep::launch);
  EXPECT_EQ(failure.causeText(), "execvp: No such file or directory");
  EXPECT_EQ(phase(), DesktopCorePhase::failed);
  EXPECT_TRUE(unhandled.empty()) << unhandled.front();
  async::setUnhandledErrorReporter({});
}

TEST_F(LifecycleTest, ACoreThatExitsOnItsOwnIsReportedOnce) {
  settle(lifecycle->start());
  launcher->processes[0]->exited = true;
  servers.back()->disconnect("peer closed");
  // A second disconnect of the same connection must not add a second failure.
  servers.back()->disconnect("again");
  scheduler.runUntilIdle();
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].code, "unexpected_disconnect");
  EXPECT_EQ(failures[0].phase, DesktopCorePhase::running);
  EXPECT_EQ(failures[0].generation, 1);
  EXPECT_EQ(failures[0].causeText(), "IPC error: peer closed");
  EXPECT_EQ(phase(), DesktopCorePhase::failed);
  // Fires whatever is still scheduled, so a delayed automatic restart would show as a second
  // process.
  scheduler.runAllTimers();
  EXPECT_EQ(launcher->processes.size(), 1u);  // nothing restarts it
  EXPECT_EQ(settle(lifecycle->start()).outcome, CoreLifecycleOutcome::applied);
  EXPECT_EQ(launcher->processes.size(), 2u);
  EXPECT_EQ(lifecycle->session()->generation, 2);
}

TEST_F(LifecycleTest, TransportFailureWhileRunningIsALostCore) {
  settle(lifecycle->start());
  // A broken socket is told apart from a closed one by its code: transport_failed here,
  // unexpected_disconnect for a disconnect.
  servers.back()->failWith("socket broke");
  scheduler.runUntilIdle();
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].code, "transport_failed");
  // The next start needs a fresh transport.
  settle(lifecycle->start());
  EXPECT_EQ(servers.size(), 2u);
  EXPECT_EQ(phase(), DesktopCorePhase::running);
}

TEST_F(LifecycleTest, ALateDisconnectOfAnOlderConnectionIsIgnored) {
  settle(lifecycle->start());
  // The old process's disconnect is not seen in time: its transport is replaced.
  launcher->processes[0]->onExit = nullptr;
  settle(lifecycle->restart());
  ASSERT_EQ(servers.size(), 2u);
  // The replacement connection has generation 1, just like the old one, so the number alone cannot
  // tell the late disconnect from a real loss.
  ASSERT_EQ(lifecycle->session()->generation, 1);
  servers[0]->disconnect("late");
  scheduler.runUntilIdle();
  EXPECT_TRUE(failures.empty());
  EXPECT_EQ(phase(), DesktopCorePhase::running);
}

TEST_F(LifecycleTest, AProcessIgnoringSigtermIsStoppedAgainLater) {
  settle(lifecycle->start());
  launcher->processes[0]->ignoresSigterm = true;
  auto restart = lifecycle->restart();
  // The wait for the process to exit lasts 10 s; after it the restart fails, and no second process
  // is started beside the first.
  scheduler.advance(10s);
  const auto failure = failureOf(restart);
  EXPECT_EQ(failure.code, "process_exit_unconfirmed");
  EXPECT_EQ(failure.phase, DesktopCorePhase::stopping);
  EXPECT_EQ(launcher->processes[0]->sigterms, 1);
  EXPECT_EQ(launcher->processes.size(), 1u);
  // The session stays current, so the next request signals it again.
  auto again = lifecycle->restart();
  scheduler.advance(10s);
  EXPECT_EQ(failureOf(again).code, "process_exit_unconfirmed");
  EXPECT_EQ(launcher->processes[0]->sigterms, 2);
  // A close tries once more and then closes anyway.
  auto close = lifecycle->close();
  scheduler.advance(10s);
  // A close succeeds even though the exit was never seen, so it cannot be held up for good by a
  // process that ignores the signal.
  EXPECT_EQ(settle(close).outcome, CoreLifecycleOutcome::applied);
  EXPECT_EQ(launcher->processes[0]->sigterms, 3);
  EXPECT_EQ(phase(), DesktopCorePhase::closed);
}

TEST_F(LifecycleTest, AnAbandonedStartWhoseProcessLingersBecomesTheUnconfirmedLease) {
  connects = Connects::never;
  // Set on the launcher because the process does not exist yet; the flag on a process applies to
  // that one alone.
  launcher->ignoreSigterm = true;
  auto start = lifecycle->start();
  scheduler.advance(10s);  // the connect wait times out, the release waits another 10 s
  scheduler.advance(10s);
  // The start first failed to connect, but the caller gets the later and graver result: the
  // process may still be running.
  EXPECT_EQ(failureOf(start).code, "process_exit_unconfirmed");
  ASSERT_TRUE(lifecycle->unconfirmedLease());
  // The next request stops it first.
  launcher->processes[0]->ignoresSigterm = false;
  // Both flags are cleared, the first so that the lingering process obeys and this one so that the
  // new process does too.
  launcher->ignoreSigterm = false;
  connects = Connects::atOnce;
  EXPECT_EQ(settle(lifecycle->start()).outcome, CoreLifecycleOutcome::applied);
  EXPECT_FALSE(lifecycle->unconfirmedLease());
  // One signal from the abandoned start and one from the start that followed, which had to end the
  // old process before launching its own.
  EXPECT_EQ(launcher->processes[0]->sigterms, 2);
}

TEST_F(LifecycleTest, ALeaseForAnotherSessionIsReleased) {
  launcher->wrongSession = true;
  auto start = lifecycle->start();
  scheduler.runUntilIdle();
  const auto failure = failureOf(start);
  EXPECT_EQ(failure.code, "session_mismatch");
  // The id the lease came with, not the one the lifecycle had asked for.
  EXPECT_EQ(failure.session, "ffffffffffffffff");
  // A lease that is refused still has a process behind it, which must be stopped or nobody would
  // own it.
  EXPECT_TRUE(launcher->processes[0]->exited);
}

}  // namespace
}  // namespace tw::core
