#include "platform/secure_storage/desktop_secure_storage.h"

#include "platform/async/worker_pool.h"
#include "platform/secure_storage/secret_service_storage.h"

namespace tw::secure {

DesktopSecureStorage::DesktopSecureStorage(std::shared_ptr<SecureStorage> secretService,
                                           std::shared_ptr<FileSecureStorage> file,
                                           std::function<bool()> probe)
    : secretService_(std::move(secretService)), file_(std::move(file)), probe_(std::move(probe)) {}

async::Future<std::shared_ptr<SecureStorage>> DesktopSecureStorage::backend() {
  if (chosen_) return async::makeReadyFuture(chosen_);
  if (!choosing_.isValid()) choosing_ = choose();
  return choosing_;
}

async::Future<std::shared_ptr<SecureStorage>> DesktopSecureStorage::choose() {
  auto probing = async::WorkerPool::shared().run(probe_);
  bool answers = false;
  try {
    answers = co_await probing;
  } catch (...) {
    answers = false;
  }
  if (!answers) {
    chosen_ = file_;
    co_return chosen_;
  }
  bool moved = true;
  try {
    auto moving = moveIn();
    co_await moving;
  } catch (...) {
    moved = false;
  }
  chosen_ = moved ? secretService_ : std::shared_ptr<SecureStorage>(file_);
  co_return chosen_;
}

async::Future<void> DesktopSecureStorage::moveIn() {
  if (!file_->exists()) co_return;
  const auto entries = file_->entries();
  for (const auto& [key, value] : entries) {
    if (!value) {
      auto removing = secretService_->remove(key);
      co_await removing;
      continue;
    }
    auto reading = secretService_->read(key);
    const std::optional<std::string> held = co_await reading;
    if (held) continue;
    auto writing = secretService_->write(key, *value);
    co_await writing;
  }
  file_->discard();
}

async::Future<std::optional<std::string>> DesktopSecureStorage::read(const std::string& key) {
  return backend().then([key](const std::shared_ptr<SecureStorage>& s) { return s->read(key); });
}

async::Future<void> DesktopSecureStorage::write(const std::string& key, const std::string& value) {
  return backend().then(
      [key, value](const std::shared_ptr<SecureStorage>& s) { return s->write(key, value); });
}

async::Future<void> DesktopSecureStorage::remove(const std::string& key) {
  return backend().then([key](const std::shared_ptr<SecureStorage>& s) { return s->remove(key); });
}

std::shared_ptr<SecureStorage> platformSecureStorage(const std::string& service) {
  return std::make_shared<DesktopSecureStorage>(
      std::make_shared<SecretServiceStorage>(service),
      std::make_shared<FileSecureStorage>(FileSecureStorage::defaultFolder(), service),
      [] { return SecretServiceStorage::answers(); });
}

}  // namespace tw::secure
