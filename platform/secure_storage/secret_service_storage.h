// SecretServiceStorage: entries in the desktop's secret service (GNOME Keyring, KWallet, …) over
// libsecret, one item per key under the service name.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/secure_storage/secure_storage.h"

namespace tw::secure {

// How far the desktop's secret service can keep our entries.
enum class SecretServiceReach {
  absent,   // no bus, no library, or nothing answers
  refuses,  // it answers, but its default collection is missing or locked
  usable,   // its default collection is there and unlocked
};

// Items carry the attributes "service" and "key" and live in the collection behind the "default"
// alias, so they persist and stay on this machine. A write never asks the service to create or
// unlock a collection (that would raise a password prompt nobody may answer): without an unlocked
// default collection it fails at once. Calls run one after another on a private thread; failures
// are SecureStorageException with code "secret_service".
class SecretServiceStorage final : public SecureStorage {
 public:
  explicit SecretServiceStorage(std::string service);

  async::Future<std::optional<std::string>> read(const std::string& key) override;
  async::Future<void> write(const std::string& key, const std::string& value) override;
  async::Future<void> remove(const std::string& key) override;
  // All in one job on the private thread.
  async::Future<void> removeAll(std::vector<std::string> keys) override;

  // Whether a secret service answers on the session bus and can keep entries; blocks for the
  // round trips, so call it off the UI thread.
  static SecretServiceReach reach();
  static bool answers() { return reach() != SecretServiceReach::absent; }

  // The blocking forms, for a caller already off the UI thread.
  static std::optional<std::string> readNow(const std::string& service, const std::string& key);
  static void writeNow(const std::string& service, const std::string& key,
                       const std::string& value);
  static void removeNow(const std::string& service, const std::string& key);

 private:
  std::string service_;
};

}  // namespace tw::secure
