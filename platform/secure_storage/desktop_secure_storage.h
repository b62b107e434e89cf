// DesktopSecureStorage: the desktop's secret service when it can keep our entries, else the
// owner-only file; what the file kept moves into the secret service once it can.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/secure_storage/file_secure_storage.h"
#include "platform/secure_storage/secret_service_storage.h"
#include "platform/secure_storage/secure_storage.h"

namespace tw::secure {

// Decided once, on first use: `probe` runs off the UI thread.
// - No secret service: the file holds everything.
// - A service that refuses (no default collection, or a locked one): the file holds everything,
//   and `onFallback` runs once, when the file takes its first secret, so the user hears why their
//   secrets sit in a file.
// - A usable service: entries the service does not hold yet are copied from the file, keys removed
//   while on the file are removed there too, and the file is deleted; entries the service already
//   holds stay (they carry the session the file never saw). A move that fails counts as a refusal.
//   A write the service refuses later goes to the file, and so does everything after it in this
//   run; a read then takes the file's entry first and the service's only for keys the file has
//   never seen, so a value written before the refusal is still found and a stale one is not.
// removeAll is one batch (one flushed file write, off the UI thread); calls made while it runs
// wait for it, so they land after it as they would after one remove per key.
class DesktopSecureStorage final : public SecureStorage {
 public:
  DesktopSecureStorage(std::shared_ptr<SecureStorage> secretService,
                       std::shared_ptr<FileSecureStorage> file,
                       std::function<SecretServiceReach()> probe,
                       std::function<void()> onFallback = {});

  async::Future<std::optional<std::string>> read(const std::string& key) override;
  async::Future<void> write(const std::string& key, const std::string& value) override;
  async::Future<void> remove(const std::string& key) override;
  async::Future<void> removeAll(std::vector<std::string> keys) override;

  // After the first operation: whether the secret service is in use.
  bool usesSecretService() const { return mode_ == Mode::service; }

 private:
  enum class Mode { undecided, file, fallback, service };

  async::Future<void> decided();
  // Decided, and no batch still running.
  async::Future<void> ready();
  async::Future<void> choose();
  async::Future<void> moveIn();
  async::Future<std::optional<std::string>> readDecided(std::string key);
  async::Future<void> writeDecided(std::string key, std::optional<std::string> value);
  async::Future<void> removeAllDecided(std::vector<std::string> keys);
  // Writes to the file on behalf of a refusing service, with the one notice.
  async::Future<void> writeFallback(const std::string& key,
                                    const std::optional<std::string>& value);

  std::shared_ptr<SecureStorage> secretService_;
  std::shared_ptr<FileSecureStorage> file_;
  std::function<SecretServiceReach()> probe_;
  std::function<void()> onFallback_;
  Mode mode_ = Mode::undecided;
  bool serviceHeldEntries_ = false;  // the service was in use earlier in this run
  bool noticed_ = false;
  async::Future<void> choosing_;
  async::Future<void> batch_;  // the last removeAll, its failure dropped
};

}  // namespace tw::secure
