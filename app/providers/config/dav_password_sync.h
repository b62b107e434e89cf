// The WebDAV password lives in the secure store the gateway's tokens use, not in the settings
// file; a password an older settings file still holds moves there on first read.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "models/app/dav_props.h"
#include "platform/async/future.h"
#include "platform/secure_storage/secure_storage.h"
#include "platform/state/container.h"
#include "platform/state/provider.h"
#include "providers/config/settings_providers.h"

namespace tw {

inline constexpr char kDavKeychainService[] = "com.tarnwick.client.webdav";
inline constexpr char kDavPasswordKey[] = "account";

// The platform's store: the desktop's secret service, else its owner-only file. The entry is the
// account's address, user and scrambled password, so the file fallback never holds it plain.
extern const state::Provider<std::shared_ptr<secure::SecureStorage>> davPasswordStoreProvider;

// Follows the account holder: writes each new password, removes the entry with the account, and
// gives an account read without a password (a new settings file, a restored backup) the stored
// one when address and user match. Changes are applied one after another, the latest last.
class DavPasswordSync : public std::enable_shared_from_this<DavPasswordSync> {
 public:
  DavPasswordSync(state::Container& container, std::shared_ptr<secure::SecureStorage> store);

  void follow(const std::optional<DAVProps>& account);
  // Ready once every change so far is applied.
  async::Future<void> settled() const { return settled_; }

  // The stored entry's text, and the password it holds for this address and user.
  static std::string entryFor(const DAVProps& account);
  static std::optional<std::string> passwordFrom(const std::string& entry, const DAVProps& account);

 private:
  static async::Future<void> drain(std::shared_ptr<DavPasswordSync> self);
  async::Future<void> apply(std::optional<DAVProps> account);

  state::Container& container_;
  std::shared_ptr<secure::SecureStorage> store_;
  std::optional<std::optional<DAVProps>> queued_;
  std::optional<std::string> written_;  // the entry the store confirmed
  bool running_ = false;
  async::Future<void> settled_ = async::makeReadyFuture();
};

// Started once by the shell; kept for the container's life.
extern const state::Provider<std::shared_ptr<DavPasswordSync>> davPasswordSyncProvider;

}  // namespace tw
