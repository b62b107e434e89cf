// Background tasks over the data directory and logs: orphan search, clearing all data, log and YAML
// text.
#include "base/common_print.h"
#include "common/data_cleanup.h"
#include "common/log_tasks.h"
#include "common/yaml_tasks.h"
#include "common_test_dir.h"
#include "platform/async/virtual_scheduler.h"

#include <gtest/gtest.h>

#include <fstream>

namespace tw {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Creates the parent folders first, since opening a stream does not. An existing file is
// overwritten.
void touch(const fs::path& p) {
  fs::create_directories(p.parent_path());
  std::ofstream(p) << "x";
}

// Runs all queued work on the calling thread and then reads the result, so tests need no real
// waiting. A future still pending once the scheduler is idle is reported before its value is read.
template <class T>
T await(async::VirtualScheduler& scheduler, const async::Future<T>& f) {
  scheduler.runUntilIdle();
  EXPECT_TRUE(f.isReady());
  return f.value();
}

TEST(LogTasks, PrintedFormJoinedByLineFeeds) {
  const Log a{LogLevel::warning, "[TCP] a --> b", "2024-01-02 03:04:05"};
  const Log b{LogLevel::silent, "multi\nline", "t"};
  // Entries are separated by a line feed with none at the end, and no logs give an empty string. A
  // line feed inside a payload is kept as it is, so one entry can span several lines.
  const std::vector<std::pair<std::vector<Log>, std::string>> cases = {
      {{}, ""},
      {{a},
       "Log(logLevel: LogLevel.warning, payload: [TCP] a --> b, dateTime: 2024-01-02 03:04:05)"},
      {{a, b},
       "Log(logLevel: LogLevel.warning, payload: [TCP] a --> b, dateTime: 2024-01-02 03:04:05)\n"
       "Log(logLevel: LogLevel.silent, payload: multi\nline, dateTime: t)"},
  };
  async::VirtualScheduler scheduler;
  for (const auto& [logs, text] : cases) EXPECT_EQ(await(scheduler, encodeLogsTask(logs)), text);
}

TEST(YamlTasks, WritesOnTheWorker) {
  async::VirtualScheduler scheduler;
  // The keys are deliberately not in alphabetical order: proxies must still come before mode in
  // the output.
  const Json doc = Json::parse(R"({"proxies": [{"name": "a", "port": 1}], "mode": "rule"})");
  EXPECT_EQ(await(scheduler, encodeYamlTask(doc)),
            "proxies:\n  - name: a\n    port: 1\nmode: rule\n");
  // An empty object has no block form in YAML, so it is written as {}.
  EXPECT_EQ(await(scheduler, encodeYamlTask(Json::object())), "{}\n");
}

// paths is built from dir.path, so dir has to be declared first.
struct TaskDataDir {
  TempDir dir;
  AppPath paths{dir.path / "home", dir.path / "bin", dir.path / "tmp"};
  fs::path at(const std::string& rel) const { return paths.homeDirPath() / rel; }
};

TEST(ShakingProfileTask, FindsWhatBelongsToNothing) {
  TaskDataDir d;
  // The flag marks what belongs to no known id. Names are compared as text, so 01.yaml is an
  // orphan although profile 1 exists. The temporary file 1.yaml.77.tmp still belongs to profile 1,
  // and abc.mrs to provider abc, but abc.old does not.
  const std::vector<std::pair<std::string, bool>> entries = {
      {"profiles/1.yaml", false},     {"profiles/1.yaml.77.tmp", false},
      {"profiles/2.yaml", true},      {"profiles/01.yaml", true},
      {"profiles/notes.txt", true},   {"providers/1/p.yaml", false},
      {"providers/3/p.yaml", true},   {"providers/1.bak/p.yaml", true},
      {"providers/rules/abc", false}, {"providers/rules/abc.mrs", false},
      {"providers/rules/def", true},  {"providers/rules/abc.old", true},
      {"scripts/7.js", false},        {"scripts/8.js", true},
  };
  for (const auto& [rel, orphan] : entries) touch(d.at(rel));
  // A plain file directly under providers, where folders named by profile id are expected, is an
  // orphan too.
  touch(d.at("providers/stray.txt"));
  // A link is judged by its name and never followed.
  fs::create_directory_symlink(d.at("scripts"), d.at("providers/1-link"));

  async::VirtualScheduler scheduler;
  // Known ids: profile 1, rule provider abc and script 7.
  const ShakingProfileInput in{{1}, {"abc"}, {7}};
  const auto found = await(scheduler, shakingProfileTask(in, d.paths));
  // The comparison is exact, so order matters: profiles, providers, rule providers, scripts, each
  // sorted by name. An orphaned provider folder is listed once as a whole, so providers/3/p.yaml
  // shows up as providers/3.
  const std::vector<fs::path> expected = {
      d.at("profiles/01.yaml"),    d.at("profiles/2.yaml"),         d.at("profiles/notes.txt"),
      d.at("providers/1-link"),    d.at("providers/1.bak"),         d.at("providers/3"),
      d.at("providers/stray.txt"), d.at("providers/rules/abc.old"), d.at("providers/rules/def"),
      d.at("scripts/8.js"),
  };
  EXPECT_EQ(found, expected);
  // Only reads: everything is still there.
  for (const auto& [rel, orphan] : entries) EXPECT_TRUE(fs::exists(d.at(rel))) << rel;
}

TEST(ShakingProfileTask, MissingFoldersGiveNothing) {
  TaskDataDir d;
  // Calls the search directly and not as a task, so no scheduler is needed.
  EXPECT_TRUE(findOrphanedFiles({}, d.paths).empty());
}

class ClearAppDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(d.paths.homeDirPath());
    prefs = Preferences::openIn(d.paths.homeDirPath());
    // A version other than 0 is stored so that reading 0 later proves the preferences were
    // cleared.
    ASSERT_TRUE(prefs->setVersion(1));
    for (const char* rel : {"database.sqlite", "database.sqlite-wal", "database.sqlite-shm",
                            "profiles/1.yaml", "profiles/sub/2.yaml", "scripts/7.js",
                            "providers/rules/a.mrs", "GeoIP.dat", "tarnwick.lock"})
      touch(d.at(rel));
    touch(d.dir.path / "elsewhere" / "keep.txt");
    std::error_code ec;
    // The error code keeps this from throwing when the link already exists, which happens when a
    // test calls SetUp a second time.
    fs::create_directory_symlink(d.dir.path / "elsewhere", d.at("outside"), ec);
    // The sink captures this fixture, so TearDown has to remove it before the fixture is
    // destroyed.
    commonPrint().setSink(
        [this](const std::string& line, LogLevel level) { lines.emplace_back(line, level); });
  }
  void TearDown() override { commonPrint().setSink({}); }

  void expectCleared() {
    EXPECT_EQ(prefs->getVersion(), 0);
    // symlink_status looks at the link itself. A plain exists would follow "outside" to its target
    // and could not tell whether the link was deleted.
    for (const char* rel : {"database.sqlite", "database.sqlite-wal", "database.sqlite-shm",
                            "profiles", "scripts", "providers", "GeoIP.dat", "outside"})
      EXPECT_FALSE(fs::exists(fs::symlink_status(d.at(rel)))) << rel;
    // The lock file is the one entry in the data folder that must survive.
    EXPECT_TRUE(fs::exists(d.at("tarnwick.lock")));
    EXPECT_TRUE(fs::exists(d.dir.path / "elsewhere" / "keep.txt")) << "a link is never followed";
  }

  // Declared first and so destroyed last: the folder is removed only after the preferences and the
  // scheduler are gone.
  TaskDataDir d;
  std::shared_ptr<Preferences> prefs;
  std::vector<std::pair<std::string, LogLevel>> lines;
  async::VirtualScheduler scheduler;
};

TEST_F(ClearAppDataTest, ClosesThenDeletes) {
  bool closed = false;
  auto done = clearAppData(
      *prefs,
      [&] {
        closed = true;
        return async::makeReadyFuture();
      },
      d.paths);
  scheduler.runUntilIdle();
  ASSERT_TRUE(done.hasValue());
  EXPECT_TRUE(closed);
  expectCleared();
  // A clean run logs nothing, so a line in the log means the close failed.
  EXPECT_TRUE(lines.empty());
}

TEST_F(ClearAppDataTest, FailedCloseIsLoggedAndTheFilesStillGo) {
  // A closer can fail in two ways, through the future it returns or by throwing before it returns
  // one. Both must lead to the same warning and the same deletion.
  const std::vector<DatabaseCloser> closers = {
      [] { return async::makeFailedFuture<void>(std::runtime_error("busy")); },
      []() -> async::Future<void> { throw std::runtime_error("busy"); },
  };
  for (const auto& closer : closers) {
    lines.clear();
    // The previous round deleted the files and reset the version, so both are set up again.
    // Without this the second round would have nothing left to delete.
    SetUp();
    auto done = clearAppData(*prefs, closer, d.paths);
    scheduler.runUntilIdle();
    ASSERT_TRUE(done.hasValue());
    expectCleared();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].first, "[APP] close database failed: busy");
    EXPECT_EQ(lines[0].second, LogLevel::warning);
  }
}

}  // namespace
}  // namespace tw
