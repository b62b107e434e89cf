// The direct launcher with real children, and the lifecycle against the real TarnwickCore.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <csignal>
#include <fcntl.h>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "../core/core_e2e_fixture.h"
#include "core/desktop/desktop_core_lifecycle.h"
#include "core/desktop/direct_core_launcher.h"

namespace tw::core {
namespace {

using namespace std::chrono_literals;
using test::await;
using test::ScratchFolder;
using test::spinUntil;

class LauncherTest : public ::testing::Test {
 protected:
  void SetUp() override { test::ensureEventLoop(); }

  std::string script(const std::string& body) {
    const auto path = scratch.path() / "core.sh";
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path.string();
  }
  // How often `line` was logged, however the chunks fell.
  int logged(const std::string& line) const {
    std::string all;
    for (const auto& w : warnings) all += w;
    int n = 0;
    for (auto at = all.find(line); at != std::string::npos; at = all.find(line, at + 1)) ++n;
    return n;
  }
  std::string read(const std::string& name) {
    std::ifstream in(scratch.path() / name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  ScratchFolder scratch;
  std::vector<std::string> warnings;
  DirectCoreLauncher::LogWarning log = [this](const std::string& line) {
    warnings.push_back(line);
  };
};

TEST_F(LauncherTest, PassesTheSocketPathAloneAndLogsStderr) {
  const auto dir = scratch.path().string();
  DirectCoreLauncher launcher(script("printf '%s\\n' \"$#\" \"$1\" > " + dir +
                                     "/args\n"
                                     "echo 'core says hi' >&2\necho 'to stdout'\nexec sleep 60"),
                              log);
  auto lease = await(launcher.start("/tmp/some.sock", "0123456789abcdef"));
  EXPECT_EQ(lease->sessionId(), "0123456789abcdef");
  EXPECT_GT(lease->pid(), 0);
  spinUntil([&] { return !warnings.empty() && read("args").size() > 0; });
  EXPECT_EQ(read("args"), "1\n/tmp/some.sock\n");
  EXPECT_EQ(warnings, std::vector<std::string>{"core says hi\n"});
  const auto result = await(lease->stop(10s));
  EXPECT_EQ(result, (CoreProcessStopResult{true, true}));
}

TEST_F(LauncherTest, TwoStopsShareOneSignal) {
  DirectCoreLauncher launcher(script("trap 'echo term >&2; sleep 0.3; exit 0' TERM\necho ready "
                                     ">&2\nwhile :; do sleep 0.05; done"),
                              log);
  auto lease = await(launcher.start("/tmp/x.sock", "s"));
  spinUntil([&] { return logged("ready\n") == 1; });
  auto first = lease->stop(10s);
  auto second = lease->stop(10s);
  EXPECT_EQ(await(first), (CoreProcessStopResult{true, true}));
  EXPECT_EQ(await(second), (CoreProcessStopResult{true, true}));
  EXPECT_EQ(logged("term\n"), 1);
  // Once the exit was seen, a later stop sends nothing more.
  EXPECT_EQ(await(lease->stop(10s)), (CoreProcessStopResult{true, true}));
}

TEST_F(LauncherTest, AStopThatTimedOutSignalsAgain) {
  DirectCoreLauncher launcher(
      script("trap 'echo term >&2' TERM\necho ready >&2\nwhile :; do sleep 0.05; done"), log);
  auto lease = await(launcher.start("/tmp/x.sock", "s"));
  spinUntil([&] { return logged("ready\n") == 1; });
  EXPECT_EQ(await(lease->stop(400ms)), (CoreProcessStopResult{true, false}));
  EXPECT_EQ(await(lease->stop(400ms)), (CoreProcessStopResult{true, false}));
  spinUntil([&] { return logged("term\n") == 2; });
  ::kill(static_cast<pid_t>(lease->pid()), SIGKILL);
  spinUntil([&] { return static_cast<DirectCoreLease&>(*lease).hasExited(); });
}

// The process's end kills every core still running, asked to stop or not: the exit's watchdog
// can come while a core is still starting, and one that ignores SIGTERM would outlive the client.
TEST_F(LauncherTest, TheProcessEndKillsACoreNeverAskedToStop) {
  DirectCoreLauncher launcher(script("trap '' TERM\necho ready >&2\nwhile :; do sleep 0.05; done"),
                              log);
  auto lease = await(launcher.start("/tmp/x.sock", "s"));
  spinUntil([&] { return logged("ready\n") == 1; });
  killLiveCores();
  spinUntil([&] { return static_cast<DirectCoreLease&>(*lease).hasExited(); });
  EXPECT_TRUE(static_cast<DirectCoreLease&>(*lease).hasExited());
}

TEST_F(LauncherTest, AMissingProgramFailsToStart) {
  DirectCoreLauncher launcher((scratch.path() / "absent").string(), log);
  auto start = launcher.start("/tmp/x.sock", "s");
  spinUntil([&] { return start.isReady(); });
  EXPECT_TRUE(start.hasError());
}

TEST_F(LauncherTest, TheChildInheritsOnlyTheStandardStreams) {
  const int leaked = ::open("/dev/null", O_RDONLY);  // no O_CLOEXEC
  ASSERT_GE(leaked, 3);
  DirectCoreLauncher launcher(script("exec sleep 60"), log);
  auto lease = await(launcher.start("/tmp/x.sock", "s"));
  ::close(leaked);
  const auto proc = std::filesystem::path("/proc") / std::to_string(lease->pid());
  // The child's files beyond the standard three that are the one left open here. The new program
  // opens files of its own for a moment (its locale), so only that one counts as a leak.
  auto inherited = [&] {
    std::vector<std::string> fds;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(proc / "fd", ec)) {
      const std::string name = entry.path().filename().string();
      if (name == "0" || name == "1" || name == "2") continue;
      std::error_code linkError;
      if (std::filesystem::read_symlink(entry.path(), linkError) == "/dev/null")
        fds.push_back(name);
    }
    return fds;
  };
  // The kernel names the new program before it closes the old one's close-on-exec files, so
  // the list is read again until the exec has settled (a real leak never settles).
  spinUntil([&] {
    std::error_code ec;
    return std::filesystem::read_symlink(proc / "exe", ec).filename() == "sleep";
  });
  const auto settled = std::chrono::steady_clock::now() + 2s;
  while (!inherited().empty() && std::chrono::steady_clock::now() < settled)
    std::this_thread::sleep_for(5ms);
  EXPECT_EQ(inherited(), std::vector<std::string>{});
  await(lease->stop(10s));
}

// The lifecycle with the real transport, the real launcher and the stand-in core.
class LifecycleE2eTest : public ::testing::Test {
 protected:
  void SetUp() override { test::ensureBridge(); }
  void TearDown() override {
    if (lifecycle) await(lifecycle->close());
    for (const char* hook : {"TARNWICK_CORE_NO_CONNECT", "TARNWICK_CORE_EXIT_AFTER_MS"})
      ::unsetenv(hook);
  }
  void make(DesktopCoreTimeouts timeouts = {}) {
    auto direct = std::make_shared<DirectCoreLauncher>(test::corePath(), [](const std::string&) {});
    const auto socket = (scratch.path() / "core.sock").string();
    lifecycle = std::make_unique<DesktopCoreLifecycle>(
        HelperLauncherResolver(direct), [socket] { return IpcCoreTransport::create(socket); },
        timeouts);
    failureSub = lifecycle->failures().listen(
        [this](const DesktopCoreFailure& f) { failures.push_back(f); });
  }

  ScratchFolder scratch;
  std::unique_ptr<DesktopCoreLifecycle> lifecycle;
  std::vector<DesktopCoreFailure> failures;
  Subscription failureSub;
};

TEST_F(LifecycleE2eTest, StartsAndClosesTheRealCore) {
  make();
  EXPECT_EQ(await(lifecycle->start()).outcome, CoreLifecycleOutcome::applied);
  ASSERT_TRUE(lifecycle->session());
  auto lease = lifecycle->session()->lease;
  EXPECT_EQ(await(lifecycle->close()).outcome, CoreLifecycleOutcome::applied);
  EXPECT_TRUE(static_cast<DirectCoreLease&>(*lease).hasExited());
  EXPECT_TRUE(failures.empty());
}

TEST_F(LifecycleE2eTest, ACoreThatNeverConnectsFailsTheStartAndIsTerminated) {
  ::setenv("TARNWICK_CORE_NO_CONNECT", "1", 1);
  DesktopCoreTimeouts timeouts;
  timeouts.connect = 1500ms;
  make(timeouts);
  auto start = lifecycle->start();
  spinUntil([&] { return start.isReady(); });
  try {
    start.value();
    FAIL() << "the start succeeded";
  } catch (const DesktopCoreFailure& failure) {
    EXPECT_EQ(failure.code, "start_failed");
    EXPECT_EQ(failure.causeText(), "Core transport connection timed out");
  }
  EXPECT_FALSE(lifecycle->unconfirmedLease());  // its exit was seen
  EXPECT_EQ(phaseOf(lifecycle->state()), DesktopCorePhase::failed);
}

TEST_F(LifecycleE2eTest, ACoreThatExitsOnItsOwnYieldsOneFailure) {
  ::setenv("TARNWICK_CORE_EXIT_AFTER_MS", "300", 1);
  make();
  await(lifecycle->start());
  spinUntil([&] { return !failures.empty(); });
  EXPECT_EQ(phaseOf(lifecycle->state()), DesktopCorePhase::failed);
  // Closing waits for the clean-up; anything late would have been reported by then.
  await(lifecycle->close());
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].code, "unexpected_disconnect");
  EXPECT_FALSE(lifecycle->unconfirmedLease());
}

}  // namespace
}  // namespace tw::core
