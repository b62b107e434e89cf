// The gateway's secrets belong to their data folder: a new or wiped folder starts signed out even
// where the keychain kept an earlier installation's session.
#include "gateway/folder_bound_store.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/async/virtual_scheduler.h"
#include "platform/secure_storage/owner_only_file.h"

namespace tw::gateway {
namespace {

// The keychain: string entries that outlive any data folder; writes may be made to fail.
struct Keychain final : GatewayStore {
  std::map<std::string, std::string> entries;
  bool failWrites = false;
  async::Future<std::optional<std::string>> read(std::string key) override {
    const auto it = entries.find(key);
    return async::makeReadyFuture(it == entries.end() ? std::optional<std::string>()
                                                      : std::optional(it->second));
  }
  async::Future<void> write(std::string key, std::optional<std::string> value) override {
    if (failWrites) return async::makeFailedFuture<void>(std::runtime_error("locked"));
    if (value)
      entries[key] = *value;
    else
      entries.erase(key);
    return async::makeReadyFuture();
  }
};

class FolderBoundStoreTest : public ::testing::Test {
 protected:
  async::VirtualScheduler scheduler;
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
  EXPECT_EQ(await(first->read("tw_gw_session")), std::nullopt);
  EXPECT_EQ(await(first->read("tw_gw_last_binding")), std::nullopt) << "nothing to resume";
  EXPECT_EQ(keychain->entries, (std::map<std::string, std::string>{{"someone_else", "kept"}}));
  EXPECT_TRUE(claimed());
  await(first->write("tw_gw_session", std::string("new tokens")));

  auto restarted = store();
  EXPECT_EQ(await(restarted->read("tw_gw_session")), "new tokens");
}

TEST_F(FolderBoundStoreTest, AKeychainThatCannotForgetLeavesTheFolderUnclaimedForTheNextStart) {
  keychain->entries = {{"tw_gw_session", "old tokens"}};
  keychain->failWrites = true;
  auto first = store();
  EXPECT_EQ(await(first->read("tw_gw_session")), "old tokens") << "reads still answer";
  EXPECT_FALSE(claimed());
  keychain->failWrites = false;
  auto next = store();
  EXPECT_EQ(await(next->read("tw_gw_session")), std::nullopt);
  EXPECT_TRUE(claimed());
}

}  // namespace
}  // namespace tw::gateway
