// A fresh data folder's settings are written away from the UI thread: once written they are
// whole and owner-only, also when the process ends at once right after (as a crash after the
// first frame does), and the next start reads them back without writing again.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "../common/common_test_dir.h"
#include "common/migration.h"
#include "platform/prefs/preferences.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

// What start-up writes into a fresh folder: the defaults, with the controller secret a
// fresh start adds when the controller is open.
Config freshSettings(const fs::path& folder) {
  auto preferences = Preferences::openIn(folder);
  std::optional<Config> fresh = Migration::freshConfig(*preferences);
  EXPECT_TRUE(fresh.has_value());
  Config config = fresh.value_or(Config{});
  config.patchClashConfig.externalController = ExternalControllerStatus::open;
  config.patchClashConfig = config.patchClashConfig.ensureControllerSecret();
  return config;
}

void recordOnAWorkerThread(const fs::path& folder, const Config& config) {
  auto preferences = Preferences::openIn(folder);
  std::thread worker([&] { Migration::recordFresh(*preferences, config); });
  worker.join();
}

// The write, in a child process that ends with _exit at once after it: no destructor, no
// flush at exit.
void recordThenEndAtOnce(const fs::path& folder, const Config& config) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto preferences = Preferences::openIn(folder);
    Migration::recordFresh(*preferences, config);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
}

TEST(FirstStartFiles, TheFreshSettingsAreWholeOwnerOnlyAndReadBackUnchanged) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&, const Config&)> record;
  } cases[] = {
      {"written on a worker thread", recordOnAWorkerThread},
      {"the process ends at once after the write", recordThenEndAtOnce},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    const Config config = freshSettings(dir.path);
    ASSERT_EQ(config.patchClashConfig.secret.size(), 32u);
    c.record(dir.path, config);

    const fs::path file = dir.path / Preferences::kFileName;
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // Only the store itself: no temporary file of the write stays beside it.
    int entries = 0;
    for (const auto& entry : fs::directory_iterator(dir.path)) {
      EXPECT_EQ(entry.path().filename(), Preferences::kFileName);
      ++entries;
    }
    EXPECT_EQ(entries, 1);

    auto reopened = Preferences::openIn(dir.path);
    ASSERT_TRUE(reopened->isInit());
    EXPECT_EQ(reopened->getVersion(), Migration::kDataVersion);
    EXPECT_EQ(reopened->getUpgradeVersion(), Migration::kUpgradeVersion);
    EXPECT_FALSE(Migration::freshConfig(*reopened).has_value());
    const auto modified = fs::last_write_time(file);
    const Config read = Migration::run(*reopened);
    EXPECT_EQ(read, config);
    EXPECT_EQ(fs::last_write_time(file), modified);
  }
}

// A folder whose store did not open is not fresh: the start that follows asks the user
// instead of writing over the unreadable file.
TEST(FirstStartFiles, AnUnreadableStoreIsNotTakenForAFreshFolder) {
  test::TempDir dir;
  const fs::path file = dir.path / Preferences::kFileName;
  {
    std::FILE* f = std::fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("{not json", f);
    std::fclose(f);
  }
  auto preferences = Preferences::openIn(dir.path);
  ASSERT_FALSE(preferences->isInit());
  EXPECT_FALSE(Migration::freshConfig(*preferences).has_value());
}

}  // namespace
}  // namespace tw
