// Where a downloaded subscription waits for the core's check: in the private data folder, never
// the shared temporary one, and what a killed run left there is swept at the next start.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <filesystem>
#include <fstream>
#include <set>

#include <stdlib.h>
#include <sys/stat.h>

#include "../desktop/core_application.h"
#include "base/app_path.h"
#include "models/app/profile_update.h"
#include "platform/async/promise.h"
#include "platform/async/qt_scheduler.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

std::set<std::string> namesIn(const fs::path& folder) {
  std::set<std::string> out;
  std::error_code ec;
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator();
       it.increment(ec))
    out.insert(it->path().filename().string());
  return out;
}

struct StagingFiles : ::testing::Test {
  static void SetUpTestSuite() { ensureCoreApplication(); }
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "twst_XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    fs::create_directories(folder / "shared-tmp");
    paths = std::make_unique<AppPath>(folder / "data", folder, folder / "shared-tmp");
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
  async::QtScheduler scheduler;
  fs::path folder;
  std::unique_ptr<AppPath> paths;
};

TEST_F(StagingFiles, AnUpdateStagesItsCopyOwnerOnlyInTheDataFolder) {
  async::Promise<std::string> verdict;
  std::string checkedPath;
  ProfileUpdateContext context;
  context.paths = paths.get();
  context.check = [&](const std::string& path, const std::string&) {
    checkedPath = path;
    return verdict.future();
  };
  Profile profile;
  profile.id = 3;
  auto saving = saveProfileFile(context, profile, std::string("proxies: []\n"));
  QElapsedTimer guard;
  guard.start();
  while (checkedPath.empty() && guard.elapsed() < 10000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);

  // While the core looks at it, a kill would leave exactly this file behind.
  ASSERT_FALSE(checkedPath.empty());
  EXPECT_EQ(fs::path(checkedPath).parent_path(), paths->profilesPath());
  EXPECT_TRUE(namesIn(folder / "shared-tmp").empty());
  struct stat info {};
  ASSERT_EQ(::stat(checkedPath.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  verdict.setValue(std::string());
  while (!saving.isReady() && guard.elapsed() < 10000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  ASSERT_TRUE(saving.isReady());
  saving.value();
  EXPECT_EQ(namesIn(paths->profilesPath()), std::set<std::string>{"3.yaml"});
}

TEST_F(StagingFiles, TheStartSweepTakesOnlyWhatUpdatesLeftBehind) {
  const fs::path profiles = paths->profilesPath();
  fs::create_directories(profiles);
  for (const char* name : {"3.yaml", "3.yaml.1797666096249748abcdefgh.tmp", "12.yaml.x.tmp",
                           "notes.tmp", "3.yaml.bak", "a3.yaml.1.tmp"})
    std::ofstream(profiles / name) << "x";
  fs::create_directories(folder / "elsewhere");
  std::ofstream(folder / "elsewhere" / "target") << "keep";
  fs::create_symlink(folder / "elsewhere" / "target", profiles / "4.yaml.link.tmp");
  fs::create_directories(profiles / "5.yaml.dir.tmp");

  sweepStagingFiles(*paths);
  EXPECT_EQ(namesIn(profiles), (std::set<std::string>{"3.yaml", "notes.tmp", "3.yaml.bak",
                                                      "a3.yaml.1.tmp", "5.yaml.dir.tmp"}));
  EXPECT_TRUE(fs::exists(folder / "elsewhere" / "target"));
}

}  // namespace
}  // namespace tw
