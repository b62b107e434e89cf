// The secure store: keychain retries on marked failures, the move to the owner-only file, the file
// store.
#include "gateway/gateway_store.h"

#include "platform/async/virtual_scheduler.h"
#include "platform/secure_storage/fake_secure_storage.h"
#include "platform/secure_storage/owner_only_file.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace tw::gateway {
namespace {

using secure::SecureStorageException;

// Scripts failures of a fake keychain and watches how SecureGatewayStore reacts: a failure with a
// known mark is retried after growing delays and in the end moves the store to a file, "Migration
// failed" moves it at once, and an unmarked one goes straight to the caller. The wait function
// records each delay and completes immediately, so no test spends real time. FileGatewayStore is
// also tested directly, on the same path.
class StoreTest : public ::testing::Test {
 protected:
  async::VirtualScheduler scheduler;
  QTemporaryDir dir;
  std::shared_ptr<secure::FakeSecureStorage> keychain =
      std::make_shared<secure::FakeSecureStorage>();
  std::vector<long long> waits;

  // Stores made in one test share the keychain and the folder, so a second one behaves like the
  // next start of the program.
  std::unique_ptr<SecureGatewayStore> makeStore() {
    return std::make_unique<SecureGatewayStore>(
        keychain, [this] { return dir.path().toStdString(); },
        [this](std::chrono::milliseconds d) {
          waits.push_back(d.count());
          async::Promise<void> p;
          // Fulfilled before it is returned, so the retry follows without the clock moving.
          p.setValue();
          return p.future();
        });
  }
  std::string filePath() const { return dir.filePath(kGatewayStoreFileName).toStdString(); }

  template <class T>
  T await(async::Future<T> f) {
    scheduler.runUntilIdle();
    if constexpr (std::is_void_v<T>)
      f.value();
    else
      return f.value();
  }
};

TEST_F(StoreTest, AMarkedReadFailureIsRetriedAfterTheDelays) {
  keychain->entries["k"] = "v";
  // The mark is found in the second argument of one exception and in the third of the other; both
  // places count.
  keychain->failures = {SecureStorageException("channel", "BadPadding in cipher"),
                        SecureStorageException("x", "y", "BadPadding")};
  auto store = makeStore();
  EXPECT_EQ(await(store->read("k")), "v");
  // Two failures cost the first two delays, and the third read succeeds, so the keychain stays in
  // use.
  EXPECT_EQ(waits, (std::vector<long long>{300, 900}));
  EXPECT_FALSE(store->usesFile());
}

TEST_F(StoreTest, MigrationFailedMovesToTheFileAtOnceAndForGood) {
  keychain->failures = {SecureStorageException("e", "Migration failed")};
  auto store = makeStore();
  await(store->write("k", std::string("v")));
  EXPECT_TRUE(waits.empty());
  EXPECT_TRUE(store->usesFile());
  EXPECT_EQ(await(FileGatewayStore(filePath()).read("k")), "v");
  struct stat st {};
  ASSERT_EQ(::stat(filePath().c_str(), &st), 0);
  // The file holds what the keychain would have held, so group and others get no access.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  const int calls = keychain->calls();
  auto next = makeStore();  // the next start
  EXPECT_EQ(await(next->read("k")), "v");
  // The counter has not moved: the new store took the value from the file without asking the
  // keychain, so the move outlives the object that made it.
  EXPECT_EQ(keychain->calls(), calls);
}

TEST_F(StoreTest, FourMarkedFailuresMoveToTheFile) {
  keychain->failAlways = SecureStorageException("e", "android KeyStore broken");
  auto store = makeStore();
  EXPECT_EQ(await(store->read("k")), std::nullopt);
  EXPECT_EQ(waits, (std::vector<long long>{300, 900, 2000}));
  // The first read and three retries, after 300, 900 and 2000 ms. The fourth failure creates the
  // file, which is still empty, hence nullopt and not an error.
  EXPECT_EQ(keychain->reads, 4);
  EXPECT_TRUE(secure::fileExists(filePath()));
}

TEST_F(StoreTest, AnUnmarkedFailureReachesTheCallerAtOnce) {
  keychain->failures = {SecureStorageException("denied", "user refused")};
  auto store = makeStore();
  // Not passed to await(), whose value() would throw the expected failure.
  auto read = store->read("k");
  scheduler.runUntilIdle();
  EXPECT_TRUE(read.hasError());
  EXPECT_EQ(keychain->reads, 1);
  EXPECT_FALSE(store->usesFile());
}

TEST_F(StoreTest, TheFileStoreDeletesOneKeyAndKeepsTheOthers) {
  FileGatewayStore file(filePath());
  await(file.write("a", std::string("1")));
  await(file.write("b", std::string("2")));
  // nullopt deletes, and deleting a key that is not there is no error.
  await(file.write("missing", std::nullopt));
  await(file.write("a", std::nullopt));
  EXPECT_EQ(secure::readWholeFile(filePath()), R"({"b":"2"})");
  // Non-string members are ignored on reading.
  secure::writeOwnerOnlyAtomically(filePath(), R"({"b":"2","n":5,"o":{}})");
  EXPECT_EQ(await(file.read("n")), std::nullopt);
  EXPECT_EQ(await(file.read("b")), "2");
}

TEST_F(StoreTest, FileOperationsRunInOrderAndAFailureReachesOnlyItsCaller) {
  FileGatewayStore file(filePath());
  secure::writeOwnerOnlyAtomically(filePath(), "{broken");
  // The unreadable file fails this read alone; the create() queued behind it still runs.
  auto bad = file.read("a");
  auto repairedByHand = file.create();  // the file exists: create leaves it
  scheduler.runUntilIdle();
  EXPECT_TRUE(bad.hasError());
  EXPECT_FALSE(repairedByHand.hasError());
  secure::writeOwnerOnlyAtomically(filePath(), "{}");
  // Queued without waiting in between: the read gives "2" only if the three run in the order they
  // were called.
  auto w1 = file.write("a", std::string("1"));
  auto w2 = file.write("a", std::string("2"));
  auto r = file.read("a");
  scheduler.runUntilIdle();
  EXPECT_EQ(r.value(), "2");
}

}  // namespace
}  // namespace tw::gateway
