// FileSecureStorage: the Linux stand-in for the keychain, one owner-only JSON file per service
// name.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/secure_storage/secure_storage.h"

namespace tw::secure {

// Values are kept as a JSON object of strings in <folder>/<service>.json, readable by the user
// alone; a removed key stays as null, so a move to the secret service can remove it there too.
// Failures are SecureStorageException with code "file_error".
class FileSecureStorage final : public SecureStorage {
 public:
  FileSecureStorage(std::string folder, std::string service);

  async::Future<std::optional<std::string>> read(const std::string& key) override;
  async::Future<void> write(const std::string& key, const std::string& value) override;
  async::Future<void> remove(const std::string& key) override;
  // One read and one flushed write for all the keys, on a worker; the file ends as after one
  // remove per key. A caller that needs later calls after it waits for it.
  async::Future<void> removeAll(std::vector<std::string> keys) override;

  // Every key with its value, none for a removed one; empty without a file.
  std::map<std::string, std::optional<std::string>> entries() const;
  // Deletes the file.
  void discard();
  bool exists() const;

  const std::string& path() const { return path_; }
  // $XDG_DATA_HOME/tarnwick-keyring (or ~/.local/share/tarnwick-keyring).
  static std::string defaultFolder();

 private:
  void update(const std::string& key, const std::optional<std::string>& value);
  std::string path_;
  // One read-modify-write of the file at a time in this process, the worker's batch and other
  // stores of the same file included (they share its temporary file).
  std::shared_ptr<std::mutex> mutex_;
};

// The platform's secure storage for a service name: the desktop's secret service when it can keep
// entries, else the owner-only file store in defaultFolder() (DesktopSecureStorage); `onFallback`
// runs once when a refusing service sends the entries to the file.
std::shared_ptr<SecureStorage> platformSecureStorage(const std::string& service,
                                                     std::function<void()> onFallback = {});

}  // namespace tw::secure
