#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "base/app_path.h"
#include "base/common_print.h"
#include "base/installed.h"
#include "base/snowflake.h"
#include "common/boot_guard.h"
#include "desktop/request.h"
#include "desktop/link/app_links.h"
#include "core/core_controller_instance.h"
#include "core/core_event_manager.h"
#include "database/app_database.h"
#include "l10n/app_localizations.h"
#include "l10n/message_lookup.h"
#include "platform/async/worker_pool.h"
#include "shell/application.h"

namespace tw {
namespace {

// Every service a run installs, by the name its accessor reports when none is.
const std::pair<const char*, std::function<void()>> kAccessors[] = {
    {"the boot guard", [] { bootGuard(); }},
    {"the link stream", [] { appLinks(); }},
    {"the database", [] { db::appDatabase(); }},
    {"the data directory layout", [] { appPath(); }},
    {"the id generator", [] { snowflake(); }},
    {"the worker pool", [] { async::WorkerPool::shared(); }},
    {"the core event manager", [] { core::coreEventManager(); }},
    {"the core service", [] { core::coreService(); }},
    {"the core controller", [] { core::coreController(); }},
    {"the download client", [] { desktop::request(); }},
};

// Empty when the accessor failed naming its service; else what went wrong instead.
std::string failureOf(const char* name, const std::function<void()>& reach) {
  try {
    reach();
    return std::string(name) + " was reachable";
  } catch (const std::logic_error& e) {
    if (std::string(e.what()).find(name) == std::string::npos)
      return std::string("the failure does not name ") + name + ": " + e.what();
    return {};
  }
}

// Without a run nothing makes a service of its own on first use: the accessor fails and says
// which service is missing.
TEST(Installed, AnAccessorWithoutARunNamesWhatIsMissing) {
  for (const auto& [name, reach] : kAccessors) EXPECT_EQ(failureOf(name, reach), "") << name;
}

// The run installs its member for as long as it lives; a nested installation (a test inside a
// run) gives the outer one back when it ends.
TEST(Installed, AnInstallationLastsAsLongAsItsServiceAndRestoresTheOneBefore) {
  {
    InstalledService<AppLinks> outer;
    EXPECT_EQ(&appLinks(), &outer.service);
    {
      InstalledService<AppLinks> inner;
      EXPECT_EQ(&appLinks(), &inner.service);
    }
    EXPECT_EQ(&appLinks(), &outer.service);
  }
  EXPECT_EQ(Installed<AppLinks>::current(), nullptr);
}

class ApplicationRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "test_startup_installed";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QGuiApplication(argc, argv);
  }

  std::unique_ptr<Application> makeRun() {
    StartupHost host;
    host.dataDir = std::filesystem::path(dir_.path().toStdString()) / "data";
    return std::make_unique<Application>(std::move(host));
  }

  QTemporaryDir dir_;
};

// One run owns every service: while it lives each accessor reaches the run's own, the data
// directory is the host's, and once it is gone nothing is left behind for a later run.
TEST_F(ApplicationRun, InstallsEveryServiceWhileItLivesAndLeavesNoneBehind) {
  auto run = makeRun();
  for (const auto& [name, reach] : kAccessors) EXPECT_NO_THROW(reach()) << name;
  EXPECT_EQ(appPath().homeDirPath(), std::filesystem::path(dir_.path().toStdString()) / "data");
  const int64_t first = snowflake().id();
  EXPECT_LT(first, snowflake().id());
  EXPECT_NE(Installed<CommonPrint>::current(), nullptr);
  run.reset();
  for (const auto& [name, reach] : kAccessors) EXPECT_EQ(failureOf(name, reach), "") << name;
  EXPECT_EQ(Installed<CommonPrint>::current(), nullptr);
  EXPECT_EQ(Installed<GlobalState>::current(), nullptr);
}

// The run ends in reverse order: a background job still running while the pool winds down finds
// the services made after the pool gone and those made before it (the logger, the layout, the
// ids) still there.
TEST_F(ApplicationRun, EndsInReverseOrderSoALateJobStillReachesWhatWasMadeBeforeThePool) {
  auto run = makeRun();
  std::atomic<bool> started{false};
  std::atomic<bool> laterGone{false};
  std::atomic<bool> earlierThere{false};
  std::string layout;
  auto job = async::WorkerPool::shared().run([&] {
    started = true;
    // The core event manager is made after the pool, so it goes before the pool waits for us.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (Installed<core::CoreEventManager>::current() && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    laterGone = Installed<core::CoreEventManager>::current() == nullptr;
    try {
      layout = appPath().homeDirPath().string();
      snowflake().id();
      earlierThere = Installed<CommonPrint>::current() != nullptr;
    } catch (const std::logic_error&) {
    }
  });
  while (!started) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  run.reset();
  EXPECT_TRUE(laterGone);
  EXPECT_TRUE(earlierThere);
  EXPECT_EQ(layout, (std::filesystem::path(dir_.path().toStdString()) / "data").string());
}

// A run that was never started has nothing under way: it ends without a line of failure.
TEST_F(ApplicationRun, ANeverStartedRunEndsSilently) {
  std::vector<std::string> lines;
  {
    auto run = makeRun();
    commonPrint().setPrinter([&lines](const std::string& line) { lines.push_back(line); });
  }
  EXPECT_EQ(lines, std::vector<std::string>{});
}

// The catalog and the locale a run loads are its own: once it ends, the process is back to the
// lookup it had before the run.
TEST_F(ApplicationRun, TheLocaleLoadedDuringARunEndsWithIt) {
  const std::string before = l10n::defaultLocale();
  {
    auto run = makeRun();
    EXPECT_EQ(l10n::defaultLocale(), "en_US");
    AppLocalizations::load(l10n::Locale{"fr", "", ""});
    EXPECT_EQ(l10n::defaultLocale(), "fr");
    EXPECT_EQ(currentAppLocalizations()->about(), QString::fromUtf8("À propos"));
  }
  EXPECT_EQ(l10n::defaultLocale(), before);
  EXPECT_NE(l10n::defaultLocale(), "fr");
}

}  // namespace
}  // namespace tw
