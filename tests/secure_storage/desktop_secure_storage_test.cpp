// The desktop store's choice between the secret service and the owner-only file, and the move
// from the file into the secret service that loses no session.
#include <QTemporaryDir>

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/async/installed.h"
#include "platform/async/virtual_scheduler.h"
#include "platform/async/worker_pool.h"
#include "platform/secure_storage/desktop_secure_storage.h"
#include "platform/secure_storage/fake_secure_storage.h"

namespace tw::secure {
namespace {

template <class T>
T settle(async::VirtualScheduler& s, async::Future<T> f) {
  s.runUntilIdle();
  if constexpr (std::is_void_v<T>)
    f.value();
  else
    return f.value();
}

class DesktopStoreTest : public ::testing::Test {
 protected:
  async::VirtualScheduler scheduler;
  // The store reads and writes on the run's worker pool.
  InstalledService<async::WorkerPool> workers{std::size_t{2}};
  QTemporaryDir dir;
  std::shared_ptr<FakeSecureStorage> keyring = std::make_shared<FakeSecureStorage>();
  std::shared_ptr<FileSecureStorage> file =
      std::make_shared<FileSecureStorage>(dir.path().toStdString(), "svc");

  int notices = 0;

  DesktopSecureStorage store(SecretServiceReach reach) {
    return DesktopSecureStorage(
        keyring, file, [reach] { return reach; }, [this] { ++notices; });
  }
  DesktopSecureStorage store(bool answers) {
    return store(answers ? SecretServiceReach::usable : SecretServiceReach::absent);
  }
  std::optional<std::string> onFile(const std::string& key) {
    return settle(scheduler, FileSecureStorage(dir.path().toStdString(), "svc").read(key));
  }
};

TEST_F(DesktopStoreTest, WithoutASecretServiceTheFileHoldsEverything) {
  auto s = store(false);
  settle(scheduler, s.write("session", "tokens"));
  EXPECT_FALSE(s.usesSecretService());
  EXPECT_EQ(keyring->calls(), 0);
  EXPECT_EQ(FileSecureStorage(dir.path().toStdString(), "svc").read("session").value(), "tokens");
}

TEST_F(DesktopStoreTest, MovingInCopiesTheFilesSessionAppliesRemovalsAndKeepsWhatTheServiceHeld) {
  {
    auto before = store(false);
    settle(scheduler, before.write("session", "from-file"));
    settle(scheduler, before.write("seed", "new-seed"));
    settle(scheduler, before.remove("binding"));
  }
  keyring->entries = {{"seed", "old-seed"}, {"binding", "stale"}, {"other", "kept"}};
  auto after = store(true);
  EXPECT_EQ(settle(scheduler, after.read("session")), "from-file");
  EXPECT_TRUE(after.usesSecretService());
  EXPECT_EQ(keyring->entries,
            (std::map<std::string, std::string>{
                {"session", "from-file"}, {"seed", "old-seed"}, {"other", "kept"}}));
  EXPECT_FALSE(file->exists());
}

TEST_F(DesktopStoreTest, AFailedMoveKeepsUsingTheFileForThisRun) {
  settle(scheduler, store(false).write("session", "from-file"));
  keyring->failAlways = SecureStorageException("secret_service", "locked");
  auto s = store(true);
  EXPECT_EQ(settle(scheduler, s.read("session")), "from-file");
  EXPECT_FALSE(s.usesSecretService());
  EXPECT_TRUE(file->exists());
}

TEST_F(DesktopStoreTest, AServiceThatRefusesSendsEverythingToTheFileWithOneNotice) {
  auto s = store(SecretServiceReach::refuses);
  settle(scheduler, s.remove("session"));  // a clean-up at start says nothing yet
  EXPECT_EQ(notices, 0);
  settle(scheduler, s.write("seed", "k"));
  settle(scheduler, s.write("session", "tokens"));
  EXPECT_EQ(settle(scheduler, s.read("session")), "tokens");
  EXPECT_FALSE(s.usesSecretService());
  EXPECT_EQ(keyring->calls(), 0);
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(onFile("seed"), "k");
  // The next start finds its secrets in the file and says nothing more.
  auto next = store(SecretServiceReach::refuses);
  settle(scheduler, next.write("session", "newer"));
  EXPECT_EQ(settle(scheduler, next.read("seed")), "k");
  EXPECT_EQ(notices, 1);
}

TEST_F(DesktopStoreTest, AWriteTheServiceRefusesMidRunGoesToTheFileAndReadsStayTrue) {
  auto s = store(true);
  settle(scheduler, s.write("seed", "in-keyring"));
  settle(scheduler, s.write("session", "old"));
  keyring->failAlways =
      SecureStorageException("secret_service", "storing a secret failed: Object does not exist");
  settle(scheduler, s.write("session", "new"));
  EXPECT_FALSE(s.usesSecretService());
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(onFile("session"), "new");
  // The file's value wins; a key it never saw still comes from the service, unless it is gone.
  keyring->failAlways.reset();
  EXPECT_EQ(settle(scheduler, s.read("session")), "new");
  EXPECT_EQ(settle(scheduler, s.read("seed")), "in-keyring");
  settle(scheduler, s.remove("seed"));
  EXPECT_EQ(settle(scheduler, s.read("seed")), std::nullopt);
  EXPECT_EQ(notices, 1);
}

TEST_F(DesktopStoreTest, ServiceFailuresReachTheCallerWithTheirText) {
  auto s = store(true);
  settle(scheduler, s.read("x"));
  keyring->failures.push_back(SecureStorageException("secret_service", "BadPadding here"));
  auto failed = s.read("x");
  scheduler.runUntilIdle();
  ASSERT_TRUE(failed.hasError());
  try {
    failed.value();
  } catch (const SecureStorageException& e) {
    EXPECT_NE(e.message().find("BadPadding"), std::string::npos);
  }
}

// The start-up clean-up as one batch, wherever the entries live; a call made while the batch is
// on its worker lands after it, as it would after one remove per key.
TEST_F(DesktopStoreTest, ABatchOfRemovalsGoesWhereSingleOnesWouldAndLaterCallsLandAfterIt) {
  const std::vector<std::string> keys{"session", "seed"};
  {
    auto onFileOnly = store(false);
    settle(scheduler, onFileOnly.write("seed", "old"));
    auto removing = onFileOnly.removeAll(keys);
    auto writing = onFileOnly.write("session", "new");
    EXPECT_EQ(settle(scheduler, onFileOnly.read("session")), "new");
    settle(scheduler, removing);
    settle(scheduler, writing);
    EXPECT_EQ(onFile("seed"), std::nullopt);
    EXPECT_EQ(FileSecureStorage(dir.path().toStdString(), "svc").entries().count("seed"), 1u)
        << "kept as removed, for a later move into the service";
    file->discard();
  }
  {
    keyring->entries = {{"session", "old"}, {"seed", "old"}, {"other", "kept"}};
    auto inService = store(true);
    settle(scheduler, inService.removeAll(keys));
    EXPECT_EQ(keyring->entries, (std::map<std::string, std::string>{{"other", "kept"}}));
    EXPECT_FALSE(file->exists());
  }
  {
    // A service that stops keeping entries: the file holds the removals, which hide the service's
    // stale values, and removals alone bring no notice.
    keyring->entries = {{"session", "old"}};
    auto refusing = store(true);
    settle(scheduler, refusing.read("other"));
    keyring->failAlways = SecureStorageException("secret_service", "removing a secret failed");
    settle(scheduler, refusing.removeAll(keys));
    keyring->failAlways.reset();
    EXPECT_FALSE(refusing.usesSecretService());
    EXPECT_EQ(settle(scheduler, refusing.read("session")), std::nullopt);
    EXPECT_EQ(notices, 0);
  }
}

TEST_F(DesktopStoreTest, AFailedBatchReachesTheCallerAndLaterCallsStillRun) {
  auto s = store(false);
  settle(scheduler, s.write("session", "old"));
  std::filesystem::create_directories(file->path() + ".tmp/held");
  auto removing = s.removeAll({"session"});
  scheduler.runUntilIdle();
  ASSERT_TRUE(removing.hasError());
  std::filesystem::remove_all(file->path() + ".tmp");
  EXPECT_EQ(settle(scheduler, s.read("session")), "old");
}

}  // namespace
}  // namespace tw::secure
