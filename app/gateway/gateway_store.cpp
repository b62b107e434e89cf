#include "gateway/gateway_store.h"

#include "gateway/gateway_delay.h"
#include "gateway/json_read.h"
#include "platform/secure_storage/owner_only_file.h"

namespace tw::gateway {

async::Future<void> GatewayStore::removeAll(std::vector<std::string> keys) {
  std::exception_ptr first;
  for (const std::string& key : keys) {
    try {
      auto removing = write(key, std::nullopt);
      co_await removing;
    } catch (...) {
      if (!first) first = std::current_exception();
    }
  }
  if (first) std::rethrow_exception(first);
}

// --- FileGatewayStore --------------------------------------------------------------------

namespace {

std::map<std::string, std::string> loadEntries(const std::string& path) {
  std::map<std::string, std::string> out;
  const auto text = secure::readWholeFile(path);
  if (!text) return out;
  Json value;
  try {
    value = Json::parse(*text);
  } catch (const nlohmann::json::exception& e) {
    // The file is not repaired: every operation fails until someone looks at it.
    throw std::runtime_error(std::string("unreadable gateway store: ") + e.what());
  }
  if (value.is_object())
    for (const auto& [k, v] : value.items())
      if (v.is_string()) out[k] = v.get<std::string>();
  return out;
}

void saveEntries(const std::string& path, const std::map<std::string, std::string>& entries) {
  Json object = Json::object();
  for (const auto& [k, v] : entries) object[k] = v;
  secure::writeOwnerOnlyAtomically(path, object.dump());
}

}  // namespace

FileGatewayStore::FileGatewayStore(std::string path)
    : path_(std::move(path)), tail_(async::makeReadyFuture()) {}

template <class F>
auto FileGatewayStore::serial(F op) -> async::Future<decltype(op())> {
  using R = decltype(op());
  async::Promise<R> result;
  async::Promise<void> next;
  auto previous = tail_;
  tail_ = next.future();
  previous.onDone([op = std::move(op), result, next](const async::Future<void>&) mutable {
    try {
      if constexpr (std::is_void_v<R>) {
        op();
        result.setValue();
      } else {
        result.setValue(op());
      }
    } catch (...) {
      result.setError(std::current_exception());
    }
    next.setValue();
  });
  return result.future();
}

async::Future<std::optional<std::string>> FileGatewayStore::read(std::string key) {
  return serial([path = path_, key]() -> std::optional<std::string> {
    const auto entries = loadEntries(path);
    const auto it = entries.find(key);
    if (it == entries.end()) return std::nullopt;
    return it->second;
  });
}

async::Future<void> FileGatewayStore::write(std::string key, std::optional<std::string> value) {
  return serial([path = path_, key, value] {
    auto entries = loadEntries(path);
    if (value)
      entries[key] = *value;
    else
      entries.erase(key);
    saveEntries(path, entries);
  });
}

async::Future<void> FileGatewayStore::create() {
  return serial([path = path_] {
    if (!secure::fileExists(path)) saveEntries(path, {});
  });
}

bool FileGatewayStore::exists() const { return secure::fileExists(path_); }

// --- SecureGatewayStore ------------------------------------------------------------------

SecureGatewayStore::SecureGatewayStore(std::shared_ptr<secure::SecureStorage> keychain,
                                       std::function<std::string()> supportDirectory, DelayFn delay)
    : keychain_(std::move(keychain)),
      supportDirectory_(std::move(supportDirectory)),
      delay_(std::move(delay)) {
  if (!delay_) delay_ = [](std::chrono::milliseconds d) { return delayFor(d); };
}

bool SecureGatewayStore::hasRetryMarker(const std::string& text) {
  static const char* const kMarkers[] = {"Migration failed", "KeyStore",
                                         "Keystore",         "keystore",
                                         "Invalid key",      "AEADBadTag",
                                         "BadPadding",       "IllegalBlockSize",
                                         "UnrecoverableKey", "KeyPermanentlyInvalidated"};
  for (const char* marker : kMarkers)
    if (text.find(marker) != std::string::npos) return true;
  return false;
}

std::string SecureGatewayStore::filePath() const {
  return supportDirectory_() + "/" + kGatewayStoreFileName;
}

std::shared_ptr<FileGatewayStore> SecureGatewayStore::moveToFileNow() {
  if (!file_) file_ = std::make_shared<FileGatewayStore>(filePath());
  decided_ = true;
  return file_;
}

async::Future<std::optional<std::string>> SecureGatewayStore::withSecure(KeychainOp keychainOp,
                                                                         Op fileOp) {
  if (!decided_) {
    // The file's existence decides, once per store object and across restarts.
    decided_ = true;
    if (secure::fileExists(filePath())) file_ = std::make_shared<FileGatewayStore>(filePath());
  }
  if (file_) co_return co_await fileOp(*file_);
  for (std::size_t retries = 0;; ++retries) {
    std::string text;
    std::exception_ptr failure;
    try {
      co_return co_await keychainOp(*keychain_);
    } catch (const secure::SecureStorageException& e) {
      text = e.code() + " " + e.message() + " " + e.details();
      failure = std::current_exception();
    }
    if (!hasRetryMarker(text)) std::rethrow_exception(failure);
    if (file_)  // another operation moved meanwhile
      co_return co_await fileOp(*file_);
    if (text.find("Migration failed") != std::string::npos || retries >= retryDelays.size()) {
      auto file = moveToFileNow();
      co_await file->create();
      co_return co_await fileOp(*file);
    }
    co_await delay_(retryDelays[retries]);
  }
}

async::Future<std::optional<std::string>> SecureGatewayStore::read(std::string key) {
  return withSecure([key](secure::SecureStorage& s) { return s.read(key); },
                    [key](GatewayStore& f) { return f.read(key); });
}

async::Future<void> SecureGatewayStore::write(std::string key, std::optional<std::string> value) {
  const auto none = [] { return std::optional<std::string>(); };
  return withSecure(
             [key, value, none](secure::SecureStorage& s) {
               return (value ? s.write(key, *value) : s.remove(key)).then(none);
             },
             [key, value, none](GatewayStore& f) { return f.write(key, value).then(none); })
      .then([](const std::optional<std::string>&) {});
}

async::Future<void> SecureGatewayStore::removeAll(std::vector<std::string> keys) {
  const auto none = [] { return std::optional<std::string>(); };
  return withSecure([keys, none](secure::SecureStorage& s) { return s.removeAll(keys).then(none); },
                    [keys, none](GatewayStore& f) { return f.removeAll(keys).then(none); })
      .then([](const std::optional<std::string>&) {});
}

}  // namespace tw::gateway
