/*
 * Keeps the entries as one JSON object on disk, loaded afresh for each access and rewritten whole
 * for each change, with nothing cached between calls. A mutex shared by path makes load, change
 * and save one step within the process. A removal stores null, which entries() reports as a key
 * without a value and read() as absent. Single operations do their file work on the calling thread
 * and return completed futures, while a batch goes to a worker.
 */
#include "platform/secure_storage/file_secure_storage.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "platform/async/worker_pool.h"
#include "platform/secure_storage/owner_only_file.h"

namespace tw::secure {
namespace {

// A missing file is an empty store, but text that is empty, damaged or not an object throws. The
// throw keeps update() from replacing a damaged file with one that holds a single key.
QJsonObject load(const std::string& path) {
  const auto text = readWholeFile(path);
  if (!text) return {};
  QJsonParseError error{};
  const auto doc = QJsonDocument::fromJson(QByteArray::fromStdString(*text), &error);
  if (error.error != QJsonParseError::NoError || !doc.isObject())
    throw SecureStorageException("file_error", "unreadable key store " + path);
  return doc.object();
}

void save(const std::string& path, const QJsonObject& object) {
  writeOwnerOnlyAtomically(path,
                           QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString());
}

// Gives failures one type: a SecureStorageException passes unchanged, and other standard
// exceptions, such as those from the file helpers, become "file_error" with their text.
template <class F>
auto guarded(F f) -> decltype(f()) {
  try {
    return f();
  } catch (const SecureStorageException&) {
    throw;
  } catch (const std::exception& e) {
    throw SecureStorageException("file_error", e.what());
  }
}

// The lock of one file, shared by every store of it while any holds it.
std::shared_ptr<std::mutex> lockOf(const std::string& path) {
  // `guard` protects the map alone, not the files. Stores share a lock only when their path
  // strings are equal.
  static std::mutex guard;
  static std::map<std::string, std::weak_ptr<std::mutex>> locks;
  std::lock_guard lock(guard);
  std::weak_ptr<std::mutex>& held = locks[path];
  auto shared = held.lock();
  // `held` refers to the map's slot, so this also refills a slot whose mutex went with its last
  // store.
  if (!shared) held = shared = std::make_shared<std::mutex>();
  return shared;
}

}  // namespace

// mutex_ is built from path_, so path_ has to stay declared before it.
FileSecureStorage::FileSecureStorage(std::string folder, std::string service)
    : path_(folder + "/" + service + ".json"), mutex_(lockOf(path_)) {}

std::string FileSecureStorage::defaultFolder() {
  // An empty variable counts as unset. Without HOME as well, the folder is relative to the current
  // directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::string(xdg) + "/tarnwick-keyring";
  const char* home = std::getenv("HOME");
  return std::string(home ? home : ".") + "/.local/share/tarnwick-keyring";
}

std::map<std::string, std::optional<std::string>> FileSecureStorage::entries() const {
  std::map<std::string, std::optional<std::string>> out;
  const QJsonObject object = guarded([&] {
    std::lock_guard lock(*mutex_);
    return load(path_);
  });
  // The lock is already released; the loop works on its own copy. {"a":"1","b":null} gives a with
  // "1" and b with none.
  for (auto it = object.begin(); it != object.end(); ++it)
    out[it.key().toStdString()] =
        it.value().isString() ? std::optional(it.value().toString().toStdString()) : std::nullopt;
  return out;
}

void FileSecureStorage::discard() {
  std::lock_guard lock(*mutex_);
  std::error_code ec;
  // A file that is already gone sets no error, so discarding twice succeeds.
  std::filesystem::remove(path_, ec);
  if (ec) throw SecureStorageException("file_error", "cannot remove " + path_);
}

bool FileSecureStorage::exists() const { return fileExists(path_); }

async::Future<std::optional<std::string>> FileSecureStorage::read(const std::string& key) {
  try {
    const QJsonObject object = guarded([&] {
      std::lock_guard lock(*mutex_);
      return load(path_);
    });
    const auto value = object.value(QString::fromStdString(key));
    // An unknown key gives an undefined value and a removed one null; neither is a string, so both
    // read as absent.
    if (!value.isString()) return async::makeReadyFuture(std::optional<std::string>());
    return async::makeReadyFuture(std::optional<std::string>(value.toString().toStdString()));
  } catch (...) {
    return async::makeFailedFuture<std::optional<std::string>>(std::current_exception());
  }
}

// The lock spans load to save. If two writers loaded the same object, the later save would drop
// the other's change.
void FileSecureStorage::update(const std::string& key, const std::optional<std::string>& value) {
  guarded([&] {
    std::lock_guard lock(*mutex_);
    QJsonObject object = load(path_);
    if (value)
      object.insert(QString::fromStdString(key), QString::fromStdString(*value));
    else
      object.insert(QString::fromStdString(key), QJsonValue::Null);
    save(path_, object);
    return 0;
  });
}

async::Future<void> FileSecureStorage::write(const std::string& key, const std::string& value) {
  try {
    update(key, value);
    return async::makeReadyFuture();
  } catch (...) {
    return async::makeFailedFuture<void>(std::current_exception());
  }
}

async::Future<void> FileSecureStorage::remove(const std::string& key) {
  try {
    update(key, std::nullopt);
    return async::makeReadyFuture();
  } catch (...) {
    return async::makeFailedFuture<void>(std::current_exception());
  }
}

async::Future<void> FileSecureStorage::removeAll(std::vector<std::string> keys) {
  // Returning here also avoids creating a file just to record nothing.
  if (keys.empty()) return async::makeReadyFuture();
  // Each removal would be its own flushed write; at start-up the clean-up removes a whole set.
  return async::WorkerPool::shared().run([path = path_, mutex = mutex_, keys = std::move(keys)] {
    // The task holds copies of the path and the shared mutex instead of `this`, so it can finish
    // after the store is destroyed.
    guarded([&] {
      std::lock_guard lock(*mutex);
      QJsonObject object = load(path);
      for (const std::string& key : keys)
        object.insert(QString::fromStdString(key), QJsonValue::Null);
      save(path, object);
      return 0;
    });
  });
}

}  // namespace tw::secure
