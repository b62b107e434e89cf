#include "gateway/folder_bound_store.h"

#include "platform/async/worker_pool.h"
#include "platform/secure_storage/owner_only_file.h"

namespace tw::gateway {

namespace {

// Whether every key went; never fails.
async::Future<bool> forget(std::shared_ptr<GatewayStore> inner, std::vector<std::string> keys) {
  try {
    auto removing = inner->removeAll(std::move(keys));
    co_await removing;
  } catch (...) {
    co_return false;
  }
  co_return true;
}

}  // namespace

FolderBoundGatewayStore::FolderBoundGatewayStore(std::shared_ptr<GatewayStore> inner,
                                                 std::function<std::string()> supportDirectory,
                                                 std::vector<std::string> keys)
    : inner_(std::move(inner)),
      supportDirectory_(std::move(supportDirectory)),
      keys_(std::move(keys)) {}

void FolderBoundGatewayStore::claim() {
  if (claimed_.isValid()) return;
  const std::string marker = supportDirectory_() + "/" + kGatewayStoreClaimFileName;
  if (secure::fileExists(marker)) {
    claimed_ = readable_ = async::makeReadyFuture();
    return;
  }
  notOurs_.insert(keys_.begin(), keys_.end());
  auto cleared = forget(inner_, keys_);
  readable_ = cleared.then([](bool) {});
  // Unclaimed, the next start cleans again: a keychain that fails now never hands an old session
  // to this folder later.
  claimed_ = cleared.then([marker](bool cleaned) {
    if (!cleaned) return async::makeReadyFuture();
    return async::WorkerPool::shared()
        .run([marker] { secure::writeOwnerOnlyAtomically(marker, "{}"); })
        .catchError([](std::exception_ptr) {
          // An unwritable data folder: the next start cleans again.
        });
  });
}

async::Future<std::optional<std::string>> FolderBoundGatewayStore::read(std::string key) {
  claim();
  // An unclaimed folder has none of its own entries: whatever the keychain holds under them is an
  // earlier folder's, gone or going. The answer needs neither the keychain nor the clean-up.
  if (notOurs_.contains(key)) return async::makeReadyFuture(std::optional<std::string>());
  auto inner = inner_;
  return readable_.then([inner, key] { return inner->read(key); });
}

async::Future<void> FolderBoundGatewayStore::write(std::string key,
                                                   std::optional<std::string> value) {
  claim();
  // A read asked after this write must not overtake it.
  notOurs_.erase(key);
  readable_ = claimed_;
  auto inner = inner_;
  return claimed_.then([inner, key, value] { return inner->write(key, value); });
}

async::Future<void> FolderBoundGatewayStore::removeAll(std::vector<std::string> keys) {
  claim();
  readable_ = claimed_;
  auto inner = inner_;
  return claimed_.then([inner, keys] { return inner->removeAll(keys); });
}

std::vector<std::string> gatewayStoreKeys() {
  return {"tw_gw_session",      "tw_gw_account",      "tw_gw_bootstrap", "tw_gw_device_seed",
          "tw_gw_last_binding", "tw_gw_profile_etag", "tw_gw_probe"};
}

}  // namespace tw::gateway
