/*
 * Drives runInitApp with recorded steps on virtual time, then checks three neighbours of the
 * start: the crash recovery tip, the dynamic colours and the in-memory log. The start tests share
 * one recorder: each step pushes its name to a list, and the order of that list, above all its
 * last entry, shows how far a run got. Some steps are merely started and others awaited, so the
 * tests hold a promise open or make a step fail to tell the two apart. Work moves on when the
 * scheduler is run, so a result is read after runUntilIdle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/common_print.h"
#include "shell/dynamic_color.h"
#include "shell/init_app.h"
#include "l10n/app_localizations.h"
#include "platform/async/async.h"
#include "platform/async/promise.h"
#include "platform/async/virtual_scheduler.h"
#include "providers/app/list_holders.h"

namespace tw {
namespace {

// Records every step; awaited steps can be held open to show what runs before they finish.
struct Start {
  // Declared first so that it is built before the promises and steps below and destroyed after
  // them.
  async::VirtualScheduler scheduler;
  std::vector<std::string> calls;
  std::vector<std::string> reported;
  bool preferencesOk = true;
  bool failCore = false;
  // Empty lets the core step finish at once; once filled, the step stays open until the test sets
  // the promise.
  std::optional<async::Promise<void>> coreGate;
  InitAppSteps steps;

  // The steps capture this, so a Start has to stay where it was built: a copy or a move would
  // leave them writing to the old object. The inner lambda of record takes this and name by value,
  // because it outlives the constructor.
  Start() {
    auto record = [this](const char* name) {
      return [this, name] {
        calls.push_back(name);
        return async::makeReadyFuture();
      };
    };
    steps.updateTray = record("tray");
    steps.autoUpdateProfiles = record("profiles");
    // Fails in every test that uses this recorder. The run still has to go on to its last step,
    // which shows that this step is started and not awaited.
    steps.autoCheckUpdate = [this] {
      calls.push_back("update check");
      return async::makeFailedFuture<void>(std::runtime_error("offline"));
    };
    steps.updateAutoLaunch = [this](bool wanted) {
      calls.push_back(wanted ? "auto launch on" : "auto launch off");
      return async::makeReadyFuture();
    };
    steps.showWindow = record("show");
    steps.hideWindow = record("hide");
    steps.handleFailedPreference = [this] {
      calls.push_back("preferences");
      return async::makeReadyFuture(preferencesOk);
    };
    steps.showCrashRecoveryTip = record("crash tip");
    steps.startGatewaySession = record("gateway");
    // The name is recorded before the outcome is chosen, so "core" is the last call both when the
    // step fails and when it is held open. A failure wins over a gate if both are set.
    steps.startCore = [this] {
      calls.push_back("core");
      if (failCore) return async::makeFailedFuture<void>(std::runtime_error("no core"));
      if (coreGate) return coreGate->future();
      return async::makeReadyFuture();
    };
    steps.initStatus = record("status");
    steps.markInitialized = [this] { calls.push_back("initialized"); };
    steps.autoUpdateResources = record("resources");
    steps.refreshLocationPermissions = record("location");
    // An exception_ptr gives up its message only by being thrown again.
    steps.reportUncaught = [this](std::exception_ptr e) {
      try {
        std::rethrow_exception(e);
      } catch (const std::exception& x) {
        reported.push_back(x.what());
      }
    };
  }
};

TEST(InitApp, RunsEveryStepInOrderAndReportsStartedFailuresWithoutStopping) {
  Start r;
  r.steps.autoLaunch = true;
  auto done = runInitApp(r.steps);
  r.scheduler.runUntilIdle();
  // A run has three ends: true when it went through, false when it stopped in an orderly way, and
  // an error when an awaited step failed. Hence hasValue comes before value.
  ASSERT_TRUE(done.hasValue());
  EXPECT_TRUE(done.value());
  EXPECT_EQ(r.calls,
            (std::vector<std::string>{"tray", "profiles", "update check", "auto launch on", "show",
                                      "preferences", "crash tip", "gateway", "core", "status",
                                      "initialized", "resources", "location"}));
  // The failed update check is reported once and leaves no other trace: "auto launch on" and all
  // later steps are in the list above.
  EXPECT_EQ(r.reported, std::vector<std::string>{"offline"});
}

TEST(InitApp, SilentLaunchHidesAndAMissingLaunchAtLoginObjectIsSkipped) {
  Start r;
  r.steps.silentLaunch = true;
  // An empty step means there is nothing to switch, so the run must look before it calls.
  r.steps.updateAutoLaunch = nullptr;
  runInitApp(r.steps);
  r.scheduler.runUntilIdle();
  EXPECT_EQ(std::count(r.calls.begin(), r.calls.end(), "hide"), 1);
  EXPECT_EQ(std::count(r.calls.begin(), r.calls.end(), "show"), 0);
  EXPECT_EQ(std::count(r.calls.begin(), r.calls.end(), "auto launch on"), 0);
}

TEST(InitApp, TheStatusStepWaitsForTheCoreWhileStartedStepsAlreadyRan) {
  Start r;
  // The gate has to exist before the run, since startCore looks for it at the moment it is called.
  r.coreGate.emplace();
  runInitApp(r.steps);
  r.scheduler.runUntilIdle();
  // "status" would stand here if the run did not wait for the core. The gateway step comes earlier
  // in the list and is not held up by the gate.
  EXPECT_EQ(r.calls.back(), "core");
  EXPECT_EQ(std::count(r.calls.begin(), r.calls.end(), "gateway"), 1);
  r.coreGate->setValue();
  r.scheduler.runUntilIdle();
  EXPECT_EQ(r.calls.back(), "location");
}

TEST(InitApp, AfterTheShowTheAwaitedStepsWaitForTheFirstFrameAndASilentStartDoesNot) {
  Start shown;
  async::Promise<void> frame;
  shown.steps.firstFrameShown = [&frame] { return frame.future(); };
  runInitApp(shown.steps);
  shown.scheduler.runUntilIdle();
  // The preference check comes next in the order, so "show" at the end means the run stands at the
  // frame.
  EXPECT_EQ(shown.calls.back(), "show");
  frame.setValue();
  shown.scheduler.runUntilIdle();
  EXPECT_EQ(shown.calls.back(), "location");

  // A wait that fails has nothing left to wait for.
  Start failed;
  failed.steps.firstFrameShown = [] {
    return async::makeFailedFuture<void>(std::runtime_error("no window"));
  };
  auto done = runInitApp(failed.steps);
  failed.scheduler.runUntilIdle();
  ASSERT_TRUE(done.hasValue());
  EXPECT_EQ(failed.calls.back(), "location");

  Start silent;
  silent.steps.silentLaunch = true;
  // The flag tells apart a wait that was never asked for from one that was asked for and ignored.
  bool asked = false;
  silent.steps.firstFrameShown = [&asked] {
    asked = true;
    return async::Promise<void>().future();
  };
  runInitApp(silent.steps);
  silent.scheduler.runUntilIdle();
  EXPECT_FALSE(asked);
  EXPECT_EQ(silent.calls.back(), "location");
}

TEST(InitApp, AnUnreadableStoreOrAFailedAwaitedStepEndsTheRunThere) {
  Start unreadable;
  unreadable.preferencesOk = false;
  auto exited = runInitApp(unreadable.steps);
  unreadable.scheduler.runUntilIdle();
  // An unreadable store is an orderly end with the value false, whereas the failed core below
  // leaves the future with an error.
  ASSERT_TRUE(exited.hasValue());
  EXPECT_FALSE(exited.value());
  EXPECT_EQ(unreadable.calls.back(), "preferences");

  Start broken;
  broken.failCore = true;
  auto failed = runInitApp(broken.steps);
  broken.scheduler.runUntilIdle();
  EXPECT_TRUE(failed.hasError());
  EXPECT_EQ(broken.calls.back(), "core");
  // A start without a core must not be marked as initialized; that mark comes after the core and
  // status steps.
  EXPECT_EQ(std::count(broken.calls.begin(), broken.calls.end(), "initialized"), 0);
}

// A fresh folder's settings are written beside the first frame; what comes after the frame may
// read or save them, so it waits for the write, and a failed write ends the run at the error
// screen instead of being dropped.
TEST(InitApp, AfterTheFrameTheAwaitedStepsWaitForTheSettingsWriteAndAFailedOneEndsTheRun) {
  for (const bool fails : {false, true}) {
    SCOPED_TRACE(fails ? "the write fails" : "the write lands");
    Start r;
    async::Promise<void> frame, written;
    std::vector<std::string> unwritten;
    r.steps.firstFrameShown = [&frame] { return frame.future(); };
    // Records the moment the run asks for the write, not the moment the write ends, so "settings"
    // appears only after the frame.
    r.steps.settingsWritten = [&] {
      r.calls.push_back("settings");
      return written.future();
    };
    r.steps.settingsUnwritten = [&](std::exception_ptr e) {
      try {
        std::rethrow_exception(e);
      } catch (const std::exception& x) {
        unwritten.push_back(x.what());
      }
    };
    auto done = runInitApp(r.steps);
    r.scheduler.runUntilIdle();
    EXPECT_EQ(r.calls.back(), "show") << "the write never holds back the frame";
    frame.setValue();
    r.scheduler.runUntilIdle();
    EXPECT_EQ(r.calls.back(), "settings");
    if (fails)
      written.setException(std::runtime_error("Failed to save migrated preferences"));
    else
      written.setValue();
    r.scheduler.runUntilIdle();
    ASSERT_TRUE(done.hasValue());
    // A failed write ends the run with the value false, not with an error: the exception goes to
    // settingsUnwritten instead.
    EXPECT_EQ(done.value(), !fails);
    if (fails) {
      EXPECT_EQ(unwritten, std::vector<std::string>{"Failed to save migrated preferences"});
      EXPECT_EQ(r.calls.back(), "settings");
    } else {
      EXPECT_TRUE(unwritten.empty());
      EXPECT_EQ(r.calls.back(), "location");
    }
  }
}

TEST(CrashRecoveryTip, OnlyADecisionAskingForRecoveryShowsAnAlert) {
  // The titles and texts below are compared literally, so the English catalog is loaded first.
  AppLocalizations::load(l10n::Locale{"en", {}, {}});
  struct Case {
    // An empty title marks the case that must show no alert. textStart is just the beginning of
    // the text, because the rest can carry the profile's name.
    BootRecovery recovery;
    std::string title;
    std::string textStart;
  } cases[] = {
      {BootRecovery::none, "", ""},
      {BootRecovery::interruptedLaunch, "Launch interrupted",
       "Last time, the app closed unexpectedly"},
      {BootRecovery::repeatedCrashes, "Crash detected", "The app failed to finish starting twice"},
  };
  for (const auto& c : cases) {
    async::VirtualScheduler scheduler;
    std::vector<std::pair<std::string, std::string>> alerts;
    BootDecision decision;
    decision.recovery = c.recovery;
    // The name lookup below knows this id alone: 7 gives "Home", anything else an empty string.
    decision.profileId = 7;
    auto shown = showCrashRecoveryTip(
        decision,
        [&](const std::string& title, const std::string& text) {
          alerts.emplace_back(title, text);
          return async::makeReadyFuture();
        },
        [](std::optional<int64_t> id) { return id == 7 ? std::string("Home") : std::string(); });
    scheduler.runUntilIdle();
    EXPECT_TRUE(shown.hasValue());
    if (c.title.empty()) {
      EXPECT_TRUE(alerts.empty());
      continue;
    }
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].first, c.title);
    // rfind with position 0 can match only at the very start, so this means "begins with".
    EXPECT_EQ(alerts[0].second.rfind(c.textStart, 0), 0u) << alerts[0].second;
    if (c.recovery == BootRecovery::repeatedCrashes) {
      EXPECT_NE(alerts[0].second.find("Home"), std::string::npos);
    }
  }
  async::VirtualScheduler scheduler;
  // A guard with nothing recorded beforehand decides for a clean start.
  BootGuard guard;
  auto clean = guard.evaluate(3);
  scheduler.runUntilIdle();
  EXPECT_EQ(clean.value(), BootDecision::cleanStart());
}

TEST(DynamicColor, FailuresFallBackToTheDefaultsAndAPaletteGivesBothSeeds) {
  std::vector<std::string> lines;
  commonPrint().setPrinter([&](const std::string& line) { lines.push_back(line); });
  std::vector<uint32_t> tones(13);
  // Each tone carries its own index and no alpha, so a result shows which tone was picked:
  // 0xFF102038 is 0x00102030 + 8 and 0xFF102034 is 0x00102030 + 4, both made opaque. A list of 12
  // gives no seeds and no warning, unlike a palette call that fails.
  for (uint32_t i = 0; i < tones.size(); ++i) tones[i] = 0x00102030u + i;
  struct Case {
    bool accentFails;
    std::optional<uint32_t> accent;
    std::optional<std::vector<uint32_t>> palette;
    bool paletteFails;
    DynamicColors expected;
    size_t warnings;
  } cases[] = {
      {false, 0xFF112233u, std::nullopt, false, {0xFF112233u, std::nullopt, std::nullopt}, 0},
      {true,
       std::nullopt,
       std::nullopt,
       false,
       {kDefaultAccentColor, std::nullopt, std::nullopt},
       1},
      {false,
       std::nullopt,
       std::vector<uint32_t>(12, 1u),
       true,
       {kDefaultAccentColor, std::nullopt, std::nullopt},
       1},
      {false, std::nullopt, tones, false, {kDefaultAccentColor, 0xFF102038u, 0xFF102034u}, 0},
      {false,
       std::nullopt,
       std::vector<uint32_t>(12, 1u),
       false,
       {kDefaultAccentColor, std::nullopt, std::nullopt},
       0},
  };
  for (const auto& c : cases) {
    async::VirtualScheduler scheduler;
    // Cleared for each case, since the number of printed lines is compared with that case's
    // warnings.
    lines.clear();
    DynamicColorSources sources;
    sources.accentColor = [&c]() -> async::Future<std::optional<uint32_t>> {
      // The accent source throws straight from the call while the palette source returns a failed
      // future, so both ways of failing have to end in the defaults.
      if (c.accentFails) throw std::runtime_error("no accent");
      return async::makeReadyFuture(c.accent);
    };
    sources.corePalette = [&c] {
      return c.paletteFails ? async::makeFailedFuture<std::optional<std::vector<uint32_t>>>(
                                  std::runtime_error("no palette"))
                            : async::makeReadyFuture(c.palette);
    };
    auto colors = initDynamicColor(sources);
    scheduler.runUntilIdle();
    ASSERT_TRUE(colors.hasValue());
    EXPECT_EQ(colors.value(), c.expected);
    EXPECT_EQ(lines.size(), c.warnings);
  }
  // The printer refers to the local lines, so it is taken off before they go.
  commonPrint().setPrinter(nullptr);
}

TEST(InitApp, LogLinesReachTheInMemoryLogOnlyOnceRouted) {
  async::VirtualScheduler scheduler;
  state::Container container;
  // Swallows the output; this test looks at the container's log alone.
  commonPrint().setPrinter([](const std::string&) {});
  commonPrint().log("before");
  scheduler.runUntilIdle();
  EXPECT_TRUE(container.read(logsProvider).list()->empty());
  routeLogsToMemory(container);
  commonPrint().log("after", LogLevel::warning);
  scheduler.runUntilIdle();
  // The sink is removed while the container that receives the lines still exists.
  commonPrint().setSink(nullptr);
  commonPrint().setPrinter(nullptr);
  const auto logs = *container.read(logsProvider).list();
  // One entry means that "before" was neither kept nor added later, when the routing began.
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_EQ(logs[0].payload, "[APP] after");
  EXPECT_EQ(logs[0].logLevel, LogLevel::warning);
}

}  // namespace
}  // namespace tw
