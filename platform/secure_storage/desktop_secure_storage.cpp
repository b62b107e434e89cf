/*
 * Chooses once, at the first operation, whether entries live in the secret service or in the file,
 * and routes operations by that choice. The public calls wait on ready(), which joins the shared
 * choose() run and a removeAll still in flight, then go to a method that branches on mode_. Once
 * decided, mode_ changes only from service to fallback, after a write or removal the service
 * refuses. The pending steps use `this`, so the store must outlive its unfinished operations.
 */
#include "platform/secure_storage/desktop_secure_storage.h"

#include "platform/async/worker_pool.h"

namespace tw::secure {

DesktopSecureStorage::DesktopSecureStorage(std::shared_ptr<SecureStorage> secretService,
                                           std::shared_ptr<FileSecureStorage> file,
                                           std::function<SecretServiceReach()> probe,
                                           std::function<void()> onFallback)
    : secretService_(std::move(secretService)),
      file_(std::move(file)),
      probe_(std::move(probe)),
      onFallback_(std::move(onFallback)) {}

// Calls that arrive while the choice is being made share the future in choosing_, so there is one
// probe and one move rather than one per caller.
async::Future<void> DesktopSecureStorage::decided() {
  if (mode_ != Mode::undecided) return async::makeReadyFuture();
  if (!choosing_.isValid()) choosing_ = choose();
  return choosing_;
}

// Only a batch that is still running delays a call. batch_ has its failure dropped, so a failed
// removeAll does not fail the calls that waited for it.
async::Future<void> DesktopSecureStorage::ready() {
  if (!batch_.isValid() || batch_.isReady()) return decided();
  return batch_.then([this] { return decided(); });
}

async::Future<void> DesktopSecureStorage::choose() {
  auto probing = async::WorkerPool::shared().run(probe_);
  SecretServiceReach reach = SecretServiceReach::absent;
  // A probe that throws counts as no service: the file is used and no notice is given, since the
  // notice comes from writeFallback() alone.
  try {
    reach = co_await probing;
  } catch (...) {
    reach = SecretServiceReach::absent;
  }
  if (reach == SecretServiceReach::absent) {
    mode_ = Mode::file;
    co_return;
  }
  if (reach == SecretServiceReach::refuses) {
    mode_ = Mode::fallback;
    co_return;
  }
  // mode_ is set after the move, and callers wait on choosing_ until then, so no read sees a
  // half-moved set of entries.
  bool moved = true;
  try {
    auto moving = moveIn();
    co_await moving;
  } catch (...) {
    moved = false;
  }
  mode_ = moved ? Mode::service : Mode::fallback;
}

// With a="1", b=null and c="3" in the file and b="2" and c="9" in the service, a is written, b is
// removed and c stays "9". A move that broke off can be repeated, as entries already copied are
// found and skipped.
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
  // Last on purpose: a failure above leaves the file in place for another attempt.
  file_->discard();
}

async::Future<std::optional<std::string>> DesktopSecureStorage::readDecided(std::string key) {
  if (mode_ != Mode::fallback) {
    auto reading = (mode_ == Mode::service ? secretService_ : file_)->read(key);
    co_return co_await reading;
  }
  // A key the file has seen, even as removed, is the file's; the service may hold an older value.
  const auto entries = file_->entries();
  // A removed key is present here with no value, so it reads as absent without the service being
  // asked.
  if (const auto it = entries.find(key); it != entries.end()) co_return it->second;
  if (!serviceHeldEntries_) co_return std::nullopt;
  std::optional<std::string> held;
  // A service that has refused before may fail on reads as well; that reads as absent instead of
  // failing the caller.
  try {
    auto reading = secretService_->read(key);
    held = co_await reading;
  } catch (const SecureStorageException&) {
    held = std::nullopt;
  }
  co_return held;
}

async::Future<void> DesktopSecureStorage::writeFallback(const std::string& key,
                                                        const std::optional<std::string>& value) {
  // Removals alone (a clean-up at start) say nothing: the notice comes with the first secret.
  bool firstSecret = false;
  // Checked before the write, which would itself put a value in the file. A file with only nulls
  // still brings the notice; one that already holds a value does not.
  if (value && !noticed_) {
    firstSecret = true;
    for (const auto& [k, v] : file_->entries())
      if (v) firstSecret = false;
  }
  auto writing = value ? file_->write(key, *value) : file_->remove(key);
  co_await writing;
  // Reached only if the write succeeded, so a failed one leaves the notice for a later secret.
  if (firstSecret) {
    noticed_ = true;
    if (onFallback_) onFallback_();
  }
}

// No value means removal. An operation the service refuses is not lost: it falls through to the
// file below.
async::Future<void> DesktopSecureStorage::writeDecided(std::string key,
                                                       std::optional<std::string> value) {
  if (mode_ == Mode::file) {
    auto writing = value ? file_->write(key, *value) : file_->remove(key);
    co_await writing;
    co_return;
  }
  if (mode_ == Mode::service) {
    // The refusal is kept in a flag because co_await is not allowed inside a catch block.
    bool refused = false;
    try {
      auto writing = value ? secretService_->write(key, *value) : secretService_->remove(key);
      co_await writing;
    } catch (const SecureStorageException&) {
      refused = true;
    }
    if (!refused) co_return;
    // The service stopped keeping entries (its collection went or was locked): the file takes
    // over for the rest of this run; the next start asks the service again.
    mode_ = Mode::fallback;
    // Lets readDecided() still ask the service for keys the file has never seen.
    serviceHeldEntries_ = true;
  }
  auto writing = writeFallback(key, value);
  co_await writing;
}

// A batch the service carried out in part needs no undoing: the file then records all the keys as
// removed. The keys are copied for the service because the file may need them afterwards.
async::Future<void> DesktopSecureStorage::removeAllDecided(std::vector<std::string> keys) {
  if (mode_ == Mode::service) {
    bool refused = false;
    try {
      auto removing = secretService_->removeAll(keys);
      co_await removing;
    } catch (const SecureStorageException&) {
      refused = true;
    }
    if (!refused) co_return;
    // As for one write: the file holds the removals, which hide what the service still has.
    mode_ = Mode::fallback;
    serviceHeldEntries_ = true;
  }
  // Removals alone bring no notice in fallback either.
  auto removing = file_->removeAll(std::move(keys));
  co_await removing;
}

async::Future<std::optional<std::string>> DesktopSecureStorage::read(const std::string& key) {
  return ready().then([this, key] { return readDecided(key); });
}

// Key and value are captured by value, as the caller's strings may be gone by the time the choice
// is made.
async::Future<void> DesktopSecureStorage::write(const std::string& key, const std::string& value) {
  return ready().then([this, key, value] { return writeDecided(key, value); });
}

async::Future<void> DesktopSecureStorage::remove(const std::string& key) {
  return ready().then([this, key] { return writeDecided(key, std::nullopt); });
}

// The caller gets the batch with its failure, while batch_ keeps a version without it. A second
// batch waits for the first through ready(), so replacing batch_ loses no wait.
async::Future<void> DesktopSecureStorage::removeAll(std::vector<std::string> keys) {
  auto batch = ready().then(
      [this, keys = std::move(keys)]() mutable { return removeAllDecided(std::move(keys)); });
  batch_ = batch.catchError([](std::exception_ptr) {});
  return batch;
}

std::shared_ptr<SecureStorage> platformSecureStorage(const std::string& service,
                                                     std::function<void()> onFallback) {
  return std::make_shared<DesktopSecureStorage>(
      std::make_shared<SecretServiceStorage>(service),
      std::make_shared<FileSecureStorage>(FileSecureStorage::defaultFolder(), service),
      [] { return SecretServiceStorage::reach(); }, std::move(onFallback));
}

}  // namespace tw::secure
