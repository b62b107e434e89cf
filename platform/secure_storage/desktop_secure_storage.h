// DesktopSecureStorage: the desktop's secret service when one answers on the session bus, else the
// owner-only file; what the file kept moves into the secret service once one answers.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/secure_storage/file_secure_storage.h"
#include "platform/secure_storage/secure_storage.h"

namespace tw::secure {

// Decided once, on first use: `probe` runs off the UI thread. Moving in, entries the secret
// service does not hold yet are copied from the file, keys removed while on the file are removed
// there too, and the file is deleted; entries the secret service already holds stay (they carry
// the session the file never saw). A move that fails keeps the file for this run, so nothing
// is lost either way.
class DesktopSecureStorage final : public SecureStorage {
 public:
  DesktopSecureStorage(std::shared_ptr<SecureStorage> secretService,
                       std::shared_ptr<FileSecureStorage> file, std::function<bool()> probe);

  async::Future<std::optional<std::string>> read(const std::string& key) override;
  async::Future<void> write(const std::string& key, const std::string& value) override;
  async::Future<void> remove(const std::string& key) override;

  // After the first operation: whether the secret service is in use.
  bool usesSecretService() const { return chosen_ == secretService_ && chosen_ != nullptr; }

 private:
  async::Future<std::shared_ptr<SecureStorage>> backend();
  async::Future<std::shared_ptr<SecureStorage>> choose();
  async::Future<void> moveIn();

  std::shared_ptr<SecureStorage> secretService_;
  std::shared_ptr<FileSecureStorage> file_;
  std::function<bool()> probe_;
  std::shared_ptr<SecureStorage> chosen_;
  async::Future<std::shared_ptr<SecureStorage>> choosing_;
};

}  // namespace tw::secure
