// The Linux keychain stand-in and its owner-only atomic file writes.
#include "platform/async/virtual_scheduler.h"
#include "platform/secure_storage/file_secure_storage.h"
#include "platform/secure_storage/owner_only_file.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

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

}  // namespace
}  // namespace tw::secure
