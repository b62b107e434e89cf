// FileSecureStorage: the Linux stand-in for the keychain, one owner-only JSON file per service
// name.
#pragma once

#include <memory>
#include <string>

#include "platform/secure_storage/secure_storage.h"

namespace tw::secure {

// Values are kept as a JSON object of strings in <folder>/<service>.json, readable by the user
// alone. Failures are SecureStorageException with code "file_error".
class FileSecureStorage final : public SecureStorage {
 public:
  FileSecureStorage(std::string folder, std::string service);

  async::Future<std::optional<std::string>> read(const std::string& key) override;
  async::Future<void> write(const std::string& key, const std::string& value) override;
  async::Future<void> remove(const std::string& key) override;

  const std::string& path() const { return path_; }
  // $XDG_DATA_HOME/tarnwick-keyring (or ~/.local/share/tarnwick-keyring).
  static std::string defaultFolder();

 private:
  void update(const std::string& key, const std::optional<std::string>& value);
  std::string path_;
};

// The platform's secure storage for a service name. On Linux this is the owner-only file store in
// defaultFolder(); a desktop secret service is not used yet.
std::shared_ptr<SecureStorage> platformSecureStorage(const std::string& service);

}  // namespace tw::secure
