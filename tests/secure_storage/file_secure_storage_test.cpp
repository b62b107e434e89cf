// The Linux keychain stand-in and its owner-only atomic file writes.
#include "platform/async/virtual_scheduler.h"
#include "platform/secure_storage/file_secure_storage.h"
#include "platform/secure_storage/owner_only_file.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "platform/async/installed.h"
#include "platform/async/worker_pool.h"

namespace tw::secure {
namespace {

mode_t modeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 0777;
}

TEST(OwnerOnlyFile, IsCreatedOwnerOnlyAndReplacedWhole) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("deep/er/store.json").toStdString();
  writeOwnerOnlyAtomically(path, "one");
  EXPECT_EQ(modeOf(path), 0600u);
  EXPECT_EQ(modeOf(dir.filePath("deep/er").toStdString()), 0700u);
  // A temporary file left by a crash does not leak into the next write, nor replaces the file.
  writeOwnerOnlyAtomically(path + ".tmp.ignored", "x");
  {
    FILE* stale = std::fopen((path + ".tmp").c_str(), "w");
    std::fputs("partial", stale);
    std::fclose(stale);
    ::chmod((path + ".tmp").c_str(), 0644);
  }
  EXPECT_EQ(readWholeFile(path), "one");
  writeOwnerOnlyAtomically(path, "two");
  EXPECT_EQ(readWholeFile(path), "two");
  EXPECT_EQ(modeOf(path), 0600u);
  EXPECT_FALSE(fileExists(path + ".tmp"));
  EXPECT_EQ(readWholeFile(path + ".missing"), std::nullopt);
}

TEST(FileSecureStorage, KeepsEntriesAcrossInstancesAndFailsOnADamagedFile) {
  async::VirtualScheduler scheduler;
  QTemporaryDir dir;
  FileSecureStorage storage(dir.path().toStdString(), "svc");
  storage.write("a", "1").value();
  storage.write("b", "2").value();
  storage.remove("a").value();
  FileSecureStorage again(dir.path().toStdString(), "svc");
  EXPECT_EQ(again.read("a").value(), std::nullopt);
  EXPECT_EQ(again.read("b").value(), "2");
  EXPECT_EQ(modeOf(storage.path()), 0600u);

  writeOwnerOnlyAtomically(storage.path(), "{not json");
  auto failed = again.read("b");
  ASSERT_TRUE(failed.hasError());
  try {
    failed.value();
  } catch (const SecureStorageException& e) {
    EXPECT_EQ(e.code(), "file_error");
  }
  EXPECT_EQ(readWholeFile(storage.path()), "{not json");  // not repaired
}

// The start-up clean-up removes a set of keys in one batch; a later run reads the removed entries
// (a move into the secret service removes them there too), so the file must end byte for byte
// as one remove per key leaves it, and a failure must reach the caller.
struct RemovalCase {
  const char* name;
  std::optional<std::string> before;  // the file's text; none: no file
  // Breaks the folder before the removals; none: nothing breaks.
  std::function<void(const std::string& path)> breakIt;
  bool fails;
};

void blockTemporaryFile(const std::string& path) {
  std::filesystem::create_directories(path + ".tmp/held");
}

TEST(FileSecureStorage, OneBatchOfRemovalsLeavesTheFileAsOneRemovePerKey) {
  async::VirtualScheduler scheduler;
  InstalledService<async::WorkerPool> workers{std::size_t{2}};
  const std::vector<std::string> keys{"session", "seed", "binding"};
  const RemovalCase cases[] = {
      {"no file", std::nullopt, {}, false},
      {"entries present", R"({"binding":"b","other":"kept","seed":"s","session":"t"})", {}, false},
      {"some removed already", R"({"other":"kept","seed":null})", {}, false},
      {"none of the keys", R"({"other":"kept"})", {}, false},
      {"damaged file", "{not json", {}, true},
      {"unwritable folder", R"({"session":"t"})", blockTemporaryFile, true},
  };
  for (const RemovalCase& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir one, batch;
    FileSecureStorage byKey(one.path().toStdString(), "svc");
    FileSecureStorage together(batch.path().toStdString(), "svc");
    for (FileSecureStorage* s : {&byKey, &together}) {
      if (c.before) writeOwnerOnlyAtomically(s->path(), *c.before);
      if (c.breakIt) c.breakIt(s->path());
    }
    bool oneFailed = false;
    for (const std::string& key : keys) oneFailed = byKey.remove(key).hasError() || oneFailed;
    auto removing = together.removeAll(keys);
    scheduler.runUntilIdle();
    ASSERT_TRUE(removing.isReady());
    EXPECT_EQ(oneFailed, c.fails);
    EXPECT_EQ(removing.hasError(), c.fails);
    if (removing.hasError()) {
      try {
        removing.value();
      } catch (const SecureStorageException& e) {
        EXPECT_EQ(e.code(), "file_error");
      }
    }
    EXPECT_EQ(readWholeFile(together.path()), readWholeFile(byKey.path()));
    if (c.before && c.fails) EXPECT_EQ(readWholeFile(together.path()), c.before) << "untouched";
    if (!c.fails) EXPECT_EQ(modeOf(together.path()), 0600u);
  }
}

TEST(FileSecureStorage, AnEmptyBatchWritesNothing) {
  async::VirtualScheduler scheduler;
  InstalledService<async::WorkerPool> workers{std::size_t{1}};
  QTemporaryDir dir;
  FileSecureStorage storage(dir.path().toStdString(), "svc");
  auto removing = storage.removeAll({});
  scheduler.runUntilIdle();
  removing.value();
  EXPECT_FALSE(storage.exists());
}

// Two stores of one file in one process (two sessions of a test, or a store made again) take
// turns with the worker's batch: a write beside the batch neither fails nor is lost.
TEST(FileSecureStorage, StoresOfOneFileTakeTurnsWithTheWorkersBatch) {
  async::VirtualScheduler scheduler;
  InstalledService<async::WorkerPool> workers{std::size_t{2}};
  QTemporaryDir dir;
  FileSecureStorage batch(dir.path().toStdString(), "svc");
  FileSecureStorage writer(dir.path().toStdString(), "svc");
  std::vector<std::string> removed;
  for (int i = 0; i < 20; ++i) {
    removed.push_back("old" + std::to_string(i));
    writer.write(removed.back(), "x").value();
  }
  for (int round = 0; round < 20; ++round) {
    auto removing = batch.removeAll(removed);
    for (int i = 0; i < 10; ++i) {
      const std::string key = "new" + std::to_string(round) + "_" + std::to_string(i);
      auto written = writer.write(key, "v");
      ASSERT_FALSE(written.hasError()) << key;
    }
    while (!removing.isReady()) scheduler.runUntilIdle();
    ASSERT_FALSE(removing.hasError()) << round;
  }
  EXPECT_EQ(writer.read("new19_9").value(), std::optional<std::string>("v"));
  EXPECT_EQ(writer.read("new0_0").value(), std::optional<std::string>("v"));
  EXPECT_EQ(writer.read("old3").value(), std::nullopt);
}

}  // namespace
}  // namespace tw::secure
