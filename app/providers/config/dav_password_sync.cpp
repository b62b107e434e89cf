/*
 * Keeps the stored WebDAV password in step with the account holder. The provider passes accounts
 * to follow, which remembers only the newest and starts drain if none is running; drain hands them
 * to apply one at a time. Depending on the account, apply removes, reads or writes the entry, and
 * written_ holds the entry text last read or written. Filling in a password sets the very holder
 * being listened to, so that change comes back through follow and ends at the comparison with
 * written_.
 */
#include "providers/config/dav_password_sync.h"

#include <nlohmann/json.hpp>

#include "base/common_print.h"
#include "base/compact_error.h"
#include "models/app/dav_password.h"
#include "platform/secure_storage/file_secure_storage.h"

namespace tw {

const state::Provider<std::shared_ptr<secure::SecureStorage>> davPasswordStoreProvider(
    "davPasswordStoreProvider", state::Lifetime::keepAlive,
    [](state::Ref&) { return secure::platformSecureStorage(kDavKeychainService); });

const state::Provider<std::shared_ptr<DavPasswordSync>> davPasswordSyncProvider(
    "davPasswordSyncProvider", state::Lifetime::keepAlive, [](state::Ref& ref) {
      auto sync =
          std::make_shared<DavPasswordSync>(ref.container(), ref.read(davPasswordStoreProvider));
      // The listener holds a weak pointer, so it does not keep the sync object alive by itself.
      std::weak_ptr<DavPasswordSync> weak = sync;
      ref.listen(
          davSettingProvider,
          [weak](const std::optional<DAVProps>*, const std::optional<DAVProps>& next) {
            if (auto s = weak.lock()) s->follow(next);
          },
          true);
      return sync;
    });

DavPasswordSync::DavPasswordSync(state::Container& container,
                                 std::shared_ptr<secure::SecureStorage> store)
    : container_(container), store_(std::move(store)) {}

std::string DavPasswordSync::entryFor(const DAVProps& account) {
  return nlohmann::json{{"uri", account.uri},
                        {"user", account.user},
                        {"password", encodeDavPassword(account.password)}}
      .dump();
}

std::optional<std::string> DavPasswordSync::passwordFrom(const std::string& entry,
                                                         const DAVProps& account) {
  // With exceptions turned off, text that does not parse gives a discarded value, which is not an
  // object and so counts as no password.
  const auto json = nlohmann::json::parse(entry, nullptr, false);
  if (!json.is_object()) return std::nullopt;
  const auto text = [&](const char* key) {
    auto it = json.find(key);
    return it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  // A password belongs to its server and user: another account never gets it.
  if (text("uri") != account.uri || text("user") != account.user) return std::nullopt;
  std::string password = decodeDavPassword(text("password"));
  if (password.empty()) return std::nullopt;
  return password;
}

void DavPasswordSync::follow(const std::optional<DAVProps>& account) {
  // The outer optional tells whether a change is waiting, the inner one whether there is an
  // account, so a removed account is queued too. If B and then C arrive while A is being applied,
  // C replaces B.
  queued_ = account;
  if (running_) return;
  // Raised before the call, since drain lowers it when it finishes.
  running_ = true;
  settled_ = drain(shared_from_this());
}

async::Future<void> DavPasswordSync::drain(std::shared_ptr<DavPasswordSync> self) {
  while (self->queued_) {
    std::optional<DAVProps> account = std::move(*self->queued_);
    // Emptied before the wait, so a change arriving meanwhile fills it again and the loop takes
    // another turn.
    self->queued_.reset();
    auto applying = self->apply(std::move(account));
    try {
      co_await applying;
    } catch (...) {
      // The reason only: the entry holds the password.
      commonPrint().log("WebDAV password store: " + compactError(std::current_exception()),
                        LogLevel::warning);
    }
  }
  self->running_ = false;
}

async::Future<void> DavPasswordSync::apply(std::optional<DAVProps> account) {
  // Holds the object across the waits below, as the code after them uses its members.
  auto keep = shared_from_this();
  auto inStore = [this](bool held) {
    container_.notifier(davPasswordInStoreProvider).setValue(held);
  };
  if (!account) {
    if (!written_) co_return;
    // Forgotten before the removal, so the same account set again later is written even if the
    // removal failed.
    written_.reset();
    auto removing = store_->remove(kDavPasswordKey);
    co_await removing;
    co_return;
  }
  if (account->password.empty()) {
    auto reading = store_->read(kDavPasswordKey);
    const std::optional<std::string> entry = co_await reading;
    const std::optional<std::string> password =
        entry ? passwordFrom(*entry, *account) : std::nullopt;
    if (!password) co_return;
    written_ = *entry;
    inStore(true);
    // Only while the holder still has the account that was read.
    if (container_.read(davSettingProvider) == account) {
      DAVProps filled = *account;
      filled.password = *password;
      container_.notifier(davSettingProvider).setValue(filled);
    }
    co_return;
  }
  if (written_ && passwordFrom(*written_, *account) == account->password) co_return;
  const std::string entry = entryFor(*account);
  auto writing = store_->write(kDavPasswordKey, entry);
  try {
    co_await writing;
  } catch (...) {
    // After a failed write the store's content is uncertain; with nothing remembered, the next
    // change that carries a password is written rather than skipped. The error goes on to drain,
    // which logs it.
    written_.reset();
    inStore(false);
    throw;
  }
  written_ = entry;
  inStore(true);
}

}  // namespace tw
