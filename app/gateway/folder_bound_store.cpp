#include "gateway/folder_bound_store.h"

#include "platform/secure_storage/owner_only_file.h"

namespace tw::gateway {

FolderBoundGatewayStore::FolderBoundGatewayStore(std::shared_ptr<GatewayStore> inner,
                                                 std::function<std::string()> supportDirectory,
                                                 std::vector<std::string> keys)
    : inner_(std::move(inner)),
      supportDirectory_(std::move(supportDirectory)),
      keys_(std::move(keys)) {}

async::Future<void> FolderBoundGatewayStore::claimed() {
  if (!claiming_.isValid()) claiming_ = claim();
  return claiming_;
}

async::Future<void> FolderBoundGatewayStore::claim() {
  const std::string marker = supportDirectory_() + "/" + kGatewayStoreClaimFileName;
  if (secure::fileExists(marker)) co_return;
  bool cleaned = true;
  for (const std::string& key : keys_) {
    try {
      auto removing = inner_->write(key, std::nullopt);
      co_await removing;
    } catch (...) {
      cleaned = false;
    }
  }
  // Unclaimed, the next start cleans again: a keychain that fails now never hands an old session
  // to this folder later.
  if (!cleaned) co_return;
  try {
    secure::writeOwnerOnlyAtomically(marker, "{}");
  } catch (...) {
    // An unwritable data folder: the next start cleans again.
  }
}

async::Future<std::optional<std::string>> FolderBoundGatewayStore::read(std::string key) {
  auto inner = inner_;
  return claimed().then([inner, key] { return inner->read(key); });
}

async::Future<void> FolderBoundGatewayStore::write(std::string key,
                                                   std::optional<std::string> value) {
  auto inner = inner_;
  return claimed().then([inner, key, value] { return inner->write(key, value); });
}

std::vector<std::string> gatewayStoreKeys() {
  return {"tw_gw_session",      "tw_gw_account",      "tw_gw_bootstrap", "tw_gw_device_seed",
          "tw_gw_last_binding", "tw_gw_profile_etag", "tw_gw_probe"};
}

}  // namespace tw::gateway
