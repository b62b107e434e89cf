// FolderBoundGatewayStore: the gateway's secrets belong to the data folder they were written for.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "gateway/gateway_store.h"

namespace tw::gateway {

inline constexpr char kGatewayStoreClaimFileName[] = "tarnwick_gateway_keychain.json";

// The keychain outlives the data folder: a wiped folder (or a new installation) would otherwise
// resume a session the folder never saw. On first use, when the folder holds no claim file, every
// entry in `keys` is deleted in one batch and, when all went, the claim is written off the UI
// thread. Until this run writes a key, a read of it in an unclaimed folder answers none at once,
// even where the keychain cannot delete (that entry is an earlier folder's); other reads
// wait for the deletion, writes also for the claim (a session written before it lands would be
// deleted by the next start). None fails for it.
class FolderBoundGatewayStore final : public GatewayStore {
 public:
  FolderBoundGatewayStore(std::shared_ptr<GatewayStore> inner,
                          std::function<std::string()> supportDirectory,
                          std::vector<std::string> keys);

  async::Future<std::optional<std::string>> read(std::string key) override;
  async::Future<void> write(std::string key, std::optional<std::string> value) override;
  async::Future<void> removeAll(std::vector<std::string> keys) override;

 private:
  // Starts the clean-up once.
  void claim();

  std::shared_ptr<GatewayStore> inner_;
  std::function<std::string()> supportDirectory_;
  std::vector<std::string> keys_;
  async::Future<void> readable_;  // what a read waits for
  async::Future<void> claimed_;
  // In a folder unclaimed at the start of this run, the keys this run has not written: what the
  // keychain holds under them is an earlier folder's.
  std::set<std::string, std::less<>> notOurs_;
};

// Every key the gateway client keeps in its store.
std::vector<std::string> gatewayStoreKeys();

}  // namespace tw::gateway
