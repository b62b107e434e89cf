// The single-instance lock: one holder per data directory, a second instance exits with 0.
#include "base/common_print.h"
#include "common/single_instance_lock.h"
#include "common_test_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tw {
namespace {

// The data directory holds the user's secrets: made owner-only whatever the umask.
TEST(SingleInstanceLock, MakesTheDataDirectoryOwnerOnly) {
  test::TempDir dir;
  const auto data = dir.path / "share" / "Tarnwick";
  // Mask 0 removes no permission bits and 0777 removes them all, even the owner's, so 0700 cannot
  // come from a mode passed to mkdir alone.
  for (const mode_t mask : {mode_t{0}, mode_t{022}, mode_t{0777}}) {
    // Both folders must be created anew under each mask; otherwise later rounds would only see the
    // modes left by the first.
    std::filesystem::remove_all(dir.path / "share");
    const mode_t old = ::umask(mask);
    {
      // The inner scope ends the lock before the next round deletes its directory.
      SingleInstanceLock lock(data / "tarnwick.lock");
      EXPECT_TRUE(lock.acquire()) << mask;
    }
    ::umask(old);
    for (const auto& folder : {dir.path / "share", data}) {
      struct stat st {};
      ASSERT_EQ(::stat(folder.c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 0777, 0700u) << folder << " under umask " << mask;
    }
  }
}

TEST(SingleInstanceLock, SecondHolderIsRefusedAndLogged) {
  test::TempDir dir;
  std::vector<std::pair<std::string, LogLevel>> lines;
  commonPrint().setSink(
      [&](const std::string& line, LogLevel level) { lines.emplace_back(line, level); });
  {
    SingleInstanceLock first(dir.path / "tarnwick.lock");
    ASSERT_TRUE(first.acquire());
    // Asking again while already holding the lock succeeds, and the single log line counted below
    // shows that it logs nothing.
    EXPECT_TRUE(first.acquire());
    struct stat st {};
    ::stat((dir.path / "tarnwick.lock").c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    SingleInstanceLock second(dir.path / "tarnwick.lock");
    // Both objects live in one process, so the lock must also conflict there. Classic fcntl record
    // locks belong to the process and would let the second one through.
    EXPECT_FALSE(second.acquire());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].first.rfind("[APP] single instance lock acquire failed lock ", 0), 0u)
        << lines[0].first;
    EXPECT_EQ(lines[0].second, LogLevel::warning);

    int exitCode = -1;
    // The exit action is passed in, so the test can record the code and carry on; -1 would mean
    // that it was not called.
    second.claimOrExit([&](int code) { exitCode = code; });
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(lines.back().first, "[APP] another instance owns the data directory, exiting");
    EXPECT_EQ(lines.back().second, LogLevel::info);
  }
  // Both earlier locks ended with the block above, so the same path must be free again.
  SingleInstanceLock afterRelease(dir.path / "tarnwick.lock");
  EXPECT_TRUE(afterRelease.acquire());
  commonPrint().setSink({});
}

TEST(SingleInstanceLock, SecondProcessExitsWithZero) {
  test::TempDir dir;
  SingleInstanceLock holder(dir.path / "tarnwick.lock");
  ASSERT_TRUE(holder.acquire());
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child leaves through _exit on both paths, which skips the destructors of its copies of
  // holder and dir as well as the rest of the test run. Code 3 differs from the expected 0, so the
  // parent can tell a wrongly granted lock from a refusal.
  if (child == 0) {
    commonPrint().setPrinter([](const std::string&) {});
    SingleInstanceLock lock(dir.path / "tarnwick.lock");
    lock.claimOrExit([](int code) { ::_exit(code); });
    ::_exit(3);  // acquired although another process holds the lock
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // The exit code is only meaningful if the child ended by exiting and not by a signal.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(SingleInstanceLock, LinkedLockFileIsRefused) {
  test::TempDir dir;
  // The link points at a name that does not exist; an open that followed it with permission to
  // create would make the target, which the last check rules out.
  std::filesystem::create_symlink(dir.path / "target", dir.path / "tarnwick.lock");
  commonPrint().setPrinter([](const std::string&) {});
  SingleInstanceLock lock(dir.path / "tarnwick.lock");
  EXPECT_FALSE(lock.acquire());
  EXPECT_FALSE(std::filesystem::exists(dir.path / "target"));
  commonPrint().setPrinter({});
}

}  // namespace
}  // namespace tw
