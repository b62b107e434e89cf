// The gateway's secrets belong to their data folder: a new or wiped folder starts signed out even
// where the keychain kept an earlier installation's session.
#include "gateway/folder_bound_store.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/async/installed.h"
#include "platform/async/virtual_scheduler.h"
#include "platform/async/worker_pool.h"
#include "platform/secure_storage/owner_only_file.h"

namespace tw::gateway {
namespace {

// The keychain: string entries that outlive any data folder; writes may be made to fail.
struct Keychain final : GatewayStore {
  std::map<std::string, std::string> entries;
  bool failWrites = false;
  bool failBatches = false;  // only removals fail
  int batches = 0, writes = 0;
  // Set by the test: what the folder looked like when a value was written.
  std::function<void()> onValueWritten;
  async::Future<std::optional<std::string>> read(std::string key) override {
    const auto it = entries.find(key);
    return async::makeReadyFuture(it == entries.end() ? std::optional<std::string>()
                                                      : std::optional(it->second));
  }
  async::Future<void> write(std::string key, std::optional<std::string> value) override {
    ++writes;
    if (failWrites) return async::makeFailedFuture<void>(std::runtime_error("locked"));
    if (value) {
      entries[key] = *value;
      if (onValueWritten) onValueWritten();
    } else {
      entries.erase(key);
    }
    return async::makeReadyFuture();
  }
  async::Future<void> removeAll(std::vector<std::string> keys) override {
    ++batches;
    if (failWrites || failBatches)
      return async::makeFailedFuture<void>(std::runtime_error("locked"));
    for (const auto& key : keys) entries.erase(key);
    return async::makeReadyFuture();
  }
};

class FolderBoundStoreTest : public ::testing::Test {
 protected:
  async::VirtualScheduler scheduler;
  // The claim is written on a worker.
  InstalledService<async::WorkerPool> workers{std::size_t{1}};
  QTemporaryDir folder;
  std::shared_ptr<Keychain> keychain = std::make_shared<Keychain>();

  std::unique_ptr<FolderBoundGatewayStore> store() {
    const std::string path = folder.path().toStdString();
    return std::make_unique<FolderBoundGatewayStore>(
        keychain, [path] { return path; }, gatewayStoreKeys());
  }
  template <class T>
  T await(async::Future<T> f) {
    scheduler.runUntilIdle();
    if constexpr (std::is_void_v<T>)
      f.value();
    else
      return f.value();
  }
  bool claimed() const {
    return secure::fileExists(folder.filePath(kGatewayStoreClaimFileName).toStdString());
  }
};

TEST_F(FolderBoundStoreTest, ANewFolderForgetsTheKeychainsSessionOnceAndKeepsItsOwnAfterwards) {
  keychain->entries = {{"tw_gw_session", "old tokens"},
                       {"tw_gw_last_binding", "{\"device_id\":\"d1\",\"name\":\"demo\"}"},
                       {"tw_gw_device_seed", "old seed"},
                       {"someone_else", "kept"}};
  auto first = store();
  auto session = first->read("tw_gw_session");
  EXPECT_TRUE(session.isReady()) << "a new folder's session needs no keychain round trip";
  EXPECT_EQ(await(session), std::nullopt);
  EXPECT_EQ(await(first->read("tw_gw_last_binding")), std::nullopt) << "nothing to resume";
  EXPECT_EQ(await(first->read("someone_else")), "kept") << "not ours: read after the clean-up";
  EXPECT_EQ(keychain->entries, (std::map<std::string, std::string>{{"someone_else", "kept"}}));
  EXPECT_EQ(keychain->batches, 1) << "one batch, not one write per key";
  EXPECT_EQ(keychain->writes, 0);
  EXPECT_TRUE(claimed());
  await(first->write("tw_gw_session", std::string("new tokens")));

  auto restarted = store();
  EXPECT_EQ(await(restarted->read("tw_gw_session")), "new tokens");
}

TEST_F(FolderBoundStoreTest, AKeychainThatCannotForgetLeavesTheFolderUnclaimedForTheNextStart) {
  keychain->entries = {{"tw_gw_session", "old tokens"}};
  keychain->failWrites = true;
  auto first = store();
  // The entry the keychain kept is an earlier folder's: this one still starts signed out.
  EXPECT_EQ(await(first->read("tw_gw_session")), std::nullopt);
  EXPECT_FALSE(claimed());
  // Writing one key makes only that one this folder's: the kept session stays an earlier one's.
  keychain->failWrites = false;
  keychain->failBatches = true;
  await(first->write("tw_gw_probe", std::string("probe")));
  EXPECT_EQ(await(first->read("tw_gw_probe")), "probe");
  EXPECT_EQ(await(first->read("tw_gw_session")), std::nullopt);
  keychain->failBatches = false;
  auto next = store();
  EXPECT_EQ(await(next->read("tw_gw_session")), std::nullopt);
  EXPECT_TRUE(claimed());
}

TEST_F(FolderBoundStoreTest, AWriteAskedBeforeTheClaimLandsWaitsForIt) {
  // Else the next start, finding no claim, would delete the session just written.
  bool claimedAtWrite = false;
  keychain->onValueWritten = [&] { claimedAtWrite = claimed(); };
  auto s = store();
  auto reading = s->read("tw_gw_session");
  auto writing = s->write("tw_gw_session", std::string("new tokens"));
  auto readAfter = s->read("tw_gw_session");
  EXPECT_EQ(await(reading), std::nullopt);
  await(writing);
  EXPECT_TRUE(claimedAtWrite);
  EXPECT_EQ(await(readAfter), "new tokens") << "a read asked after the write sees it";
}

}  // namespace
}  // namespace tw::gateway
