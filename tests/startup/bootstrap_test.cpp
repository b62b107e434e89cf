/*
 * Runs the start-up sequence of Bootstrap with scripted steps and checks their order, what gets
 * saved and what is left after a failure. Launch supplies the steps and keeps their record; a test
 * adjusts its fields or the step set, hands the steps to a Bootstrap and calls start(), which runs
 * init() until the scheduler is idle. Two routes lead to the settings: stored ones go through
 * migrate and save, fresh ones through freshConfig and recordFresh. The container is also
 * published in the process-wide globalState(), so tests that start successfully reset it at their
 * end.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "base/common_print.h"
#include "shell/bootstrap.h"
#include "l10n/app_localizations.h"
#include "platform/async/async.h"
#include "platform/async/promise.h"
#include "platform/async/virtual_scheduler.h"
#include "providers/global_state.h"

namespace tw {
namespace {

// A start-up whose outside world is a script: each step records itself.
struct Launch {
  async::VirtualScheduler scheduler;
  std::vector<std::string> steps;
  std::vector<Config> saved;
  std::vector<std::string> logs;
  std::optional<int> exitCode;
  bool lockFree = true;
  Config stored;
  std::optional<l10n::Locale> platform = l10n::Locale{"fr", {}, {}};
  std::function<async::Future<void>()> profiles = [] { return async::makeReadyFuture(); };

  Launch() {
    // The printer is process-wide and captures this object, so the destructor has to take it out
    // again; otherwise a later log line would write into a dead Launch.
    commonPrint().setPrinter([this](const std::string& line) { logs.push_back(line); });
  }
  ~Launch() { commonPrint().setPrinter({}); }

  // Leaves freshConfig, recordFresh, dynamicColors and bootDecision unset, and start-up works
  // without them. Tests that need one set it on the returned steps before moving them into the
  // Bootstrap.
  BootstrapSteps script() {
    BootstrapSteps s;
    s.claimDataDirectory = [this] {
      steps.push_back("lock");
      return lockFree;
    };
    // Only notes the code and returns, so start-up itself has to stop after calling it.
    s.exitProcess = [this](int code) { exitCode = code; };
    s.migrate = [this] {
      steps.push_back("migrate");
      return stored;
    };
    s.saveConfig = [this](const Config& c) {
      steps.push_back("save");
      saved.push_back(c);
      return true;
    };
    s.brightness = [this] {
      steps.push_back("brightness");
      return Brightness::dark;
    };
    s.loadProfiles = [this](state::Container&) {
      steps.push_back("profiles");
      // Calls the function held in the field, so a test can replace it with one that fails.
      return profiles();
    };
    s.platformLocale = [this] { return platform; };
    s.windowInit = [this](std::int64_t, const Config&) {
      steps.push_back("window");
      return async::makeReadyFuture();
    };
    return s;
  }
  // The future may still be pending on return, when a step waits for a promise that the test has
  // not yet fulfilled.
  async::Future<state::Container*> start(Bootstrap& b) {
    auto f = b.init(14);
    scheduler.runUntilIdle();
    return f;
  }
};

TEST(Bootstrap, ASecondInstanceLeavesAtOnceWithCodeZero) {
  Launch l;
  l.lockFree = false;
  Bootstrap b(l.script());
  auto f = l.start(b);
  EXPECT_EQ(l.exitCode, 0);
  // With the lock refused nothing else may run, since the folder's settings belong to the instance
  // that holds it.
  EXPECT_EQ(l.steps, std::vector<std::string>{"lock"});
  EXPECT_NE(l.logs.back().find("another instance owns the data directory, exiting"),
            std::string::npos);
}

TEST(Bootstrap, StepsInOrderAndTheSecretIsSavedOnlyWhenAdded) {
  Launch l;
  // An open controller without a secret is what makes start-up create one, and the new secret is
  // the reason for the save.
  l.stored.patchClashConfig.externalController = ExternalControllerStatus::open;
  Bootstrap first(l.script());
  auto f = l.start(first);
  ASSERT_TRUE(f.hasValue());
  ASSERT_NE(f.value(), nullptr);
  EXPECT_EQ(globalState().container, f.value());
  EXPECT_EQ(l.steps, (std::vector<std::string>{"lock", "migrate", "save", "brightness", "profiles",
                                               "window"}));
  ASSERT_EQ(l.saved.size(), 1u);
  EXPECT_EQ(l.saved[0].patchClashConfig.secret.size(), 32u);

  // The next start reads the saved secret back and writes nothing.
  Launch again;
  // Feeds the saved settings back as the stored ones. The secret is already there, so nothing is
  // added and nothing saved.
  again.stored = l.saved[0];
  Bootstrap second(again.script());
  auto g = again.start(second);
  ASSERT_TRUE(g.hasValue());
  EXPECT_TRUE(again.saved.empty());
  EXPECT_EQ(second.config().patchClashConfig.secret, l.saved[0].patchClashConfig.secret);
  // The pointer leads to a container of this test's Bootstrap, which is about to go away, so it
  // must not stay behind for later code.
  globalState().container = nullptr;
}

// A folder that stores no settings: they are read as defaults, not migrated, and written once,
// with the secret, by the step that writes off the UI thread. Start-up hands on the container
// without waiting for that write (the first frame needs none of it) and settingsWritten() tells
// its end, a failure included, so the second half can take it to the error screen; when a later
// step fails, start-up still ends only after the write, so the error screen's clear-data never
// races it.
TEST(Bootstrap, AFreshFolderWritesItsSettingsOnceBesideTheStartAndTellsWhenTheyLanded) {
  struct Case {
    const char* name;
    bool writeFails;
    bool profilesFail;  // a later step fails while the write is still going
  } cases[] = {
      {"the write succeeds", false, false},
      {"the write fails", true, false},
      {"a later step fails", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Launch l;
    if (c.profilesFail)
      l.profiles = [] {
        return async::makeFailedFuture<void>(
            std::runtime_error("database disk image is malformed"));
      };
    BootstrapSteps steps = l.script();
    // Stays unfulfilled during start(), which stands for a write still going on. The test decides
    // below when and how it ends.
    async::Promise<void> written;
    std::vector<Config> recorded;
    steps.freshConfig = [&l] {
      l.steps.push_back("fresh");
      Config defaults;
      defaults.patchClashConfig.externalController = ExternalControllerStatus::open;
      // Returning a value marks the folder as fresh, so neither migrate nor save appears among the
      // steps.
      return std::optional<Config>(defaults);
    };
    steps.recordFresh = [&](const Config& config) {
      l.steps.push_back("record");
      recorded.push_back(config);
      return written.future();
    };
    Bootstrap b(std::move(steps));
    auto f = l.start(b);
    std::vector<std::string> expected{"lock", "fresh", "record", "brightness", "profiles"};
    // A failed profiles step ends the sequence before the window is made.
    if (!c.profilesFail) expected.push_back("window");
    EXPECT_EQ(l.steps, expected);
    // The fresh settings go through recordFresh alone; a call to saveConfig as well would write
    // them twice.
    EXPECT_TRUE(l.saved.empty());
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].patchClashConfig.secret.size(), 32u);
    // In the first two cases the start is ready while the write is open. In the third it stays
    // pending, although the profiles have already failed.
    EXPECT_EQ(f.isReady(), !c.profilesFail) << "only a failed start waits for the write";
    auto landed = b.settingsWritten();
    EXPECT_FALSE(landed.isReady());
    // Ends the write only after the checks above have seen it pending; the scheduler then has to
    // run to pass the result on.
    if (c.writeFails)
      written.setException(std::runtime_error("Failed to save migrated preferences"));
    else
      written.setValue();
    l.scheduler.runUntilIdle();
    ASSERT_TRUE(f.isReady());
    ASSERT_TRUE(landed.isReady());
    EXPECT_EQ(landed.hasError(), c.writeFails) << "a failed write is reported, not swallowed";
    // The two results are separate: a failed write shows in settingsWritten() alone, and a failed
    // profiles step in the start alone.
    EXPECT_EQ(f.hasError(), c.profilesFail);
    if (c.profilesFail) {
      EXPECT_EQ(b.container(), nullptr);
      EXPECT_EQ(globalState().container, nullptr);
    } else {
      EXPECT_NE(b.container(), nullptr);
      EXPECT_EQ(b.config().patchClashConfig.secret, recorded[0].patchClashConfig.secret);
    }
  }
  globalState().container = nullptr;
}

TEST(Bootstrap, StoredSettingsAreMigratedAndNothingIsRecordedAsFresh) {
  Launch l;
  l.stored.patchClashConfig.externalController = ExternalControllerStatus::open;
  BootstrapSteps steps = l.script();
  bool recorded = false;
  // An empty optional means the folder is not fresh, which sends start-up down the migrate route
  // even though recordFresh is set.
  steps.freshConfig = [] { return std::optional<Config>(); };
  steps.recordFresh = [&recorded](const Config&) {
    recorded = true;
    return async::makeReadyFuture();
  };
  Bootstrap b(std::move(steps));
  ASSERT_TRUE(l.start(b).hasValue());
  EXPECT_FALSE(recorded);
  // With no fresh write this future is ready from the start, so a caller can wait on it in both
  // cases.
  EXPECT_TRUE(b.settingsWritten().hasValue()) << "nothing to wait for";
  EXPECT_EQ(l.steps, (std::vector<std::string>{"lock", "migrate", "save", "brightness", "profiles",
                                               "window"}));
  globalState().container = nullptr;
}

// The stored setting wins over the platform: "zh_CN" is loaded although the platform says "fr".
// With neither, English is the fallback.
TEST(Bootstrap, TheCatalogIsTheSettingsLanguageElseThePlatforms) {
  struct Case {
    std::optional<std::string> setting;
    std::optional<l10n::Locale> platform;
    std::string loaded;
  } cases[] = {
      {std::nullopt, l10n::Locale{"fr", {}, {}}, "fr"},
      {"zh_CN", l10n::Locale{"fr", {}, {}}, "zh_CN"},
      {std::nullopt, std::nullopt, "en"},
  };
  for (const auto& c : cases) {
    Launch l;
    l.stored.appSettingProps.locale = c.setting;
    l.platform = c.platform;
    Bootstrap b(l.script());
    ASSERT_TRUE(l.start(b).hasValue());
    EXPECT_EQ(l10n::AppLocalizationsBase::localeName(), c.loaded);
  }
  globalState().container = nullptr;
}

TEST(Bootstrap, AFailedStepFailsStartUpAndDropsTheContainer) {
  Launch l;
  l.profiles = [] {
    return async::makeFailedFuture<void>(std::runtime_error("database disk image is malformed"));
  };
  Bootstrap b(l.script());
  auto f = l.start(b);
  ASSERT_TRUE(f.hasError());
  // value() throws the stored exception again, so its type survives the way through the future.
  EXPECT_THROW(f.value(), std::runtime_error);
  EXPECT_EQ(b.container(), nullptr);
  EXPECT_EQ(globalState().container, nullptr);
  // There is no save here: the stored settings are left at their defaults, and no secret was added
  // to them.
  EXPECT_EQ(l.steps, (std::vector<std::string>{"lock", "migrate", "brightness", "profiles"}));
}

TEST(Bootstrap, TheDynamicColoursAndTheBootDecisionOfThisLaunchAreKept) {
  Launch l;
  l.stored.currentProfileId = 42;
  BootstrapSteps steps = l.script();
  steps.dynamicColors = [&l] {
    l.steps.push_back("colours");
    return async::makeReadyFuture(DynamicColors{0xFF123456u, std::nullopt, std::nullopt});
  };
  std::optional<int64_t> askedFor;
  steps.bootDecision = [&](std::optional<int64_t> id) {
    l.steps.push_back("guard");
    // The id comes from the stored settings, so this step can run only after migrate; 42 shows
    // that it was handed on.
    askedFor = id;
    BootDecision decision;
    decision.recovery = BootRecovery::interruptedLaunch;
    return async::makeReadyFuture(decision);
  };
  Bootstrap b(std::move(steps));
  auto f = l.start(b);
  ASSERT_TRUE(f.hasValue());
  // The colours are asked for before the lock is taken, and the guard runs between migrate and
  // brightness.
  EXPECT_EQ(l.steps, (std::vector<std::string>{"colours", "lock", "migrate", "guard", "brightness",
                                               "profiles", "window"}));
  EXPECT_EQ(askedFor, 42);
  EXPECT_EQ(b.bootDecision().recovery, BootRecovery::interruptedLaunch);
  // The colour is read through the container, which shows that the early result was kept until the
  // container existed.
  EXPECT_EQ(f.value()->read(dynamicColorProvider).accentColor, 0xFF123456u);
  EXPECT_EQ(globalState().appEnv, "stable");
  globalState().container = nullptr;
}

}  // namespace
}  // namespace tw
