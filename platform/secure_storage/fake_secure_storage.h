// FakeSecureStorage: an in-memory store for tests that fails on demand, counts calls and can hold
// answers.
#pragma once

#include <deque>
#include <map>
#include <string>

#include "platform/secure_storage/secure_storage.h"

namespace tw::secure {

class FakeSecureStorage final : public SecureStorage {
 public:
  enum class Op { read, write, remove };

  // The next operations of any kind fail with these, in order (one per call).
  std::deque<SecureStorageException> failures;
  // When set, every call fails with it (after `failures` is used up).
  std::optional<SecureStorageException> failAlways;
  std::map<std::string, std::string> entries;
  int reads = 0, writes = 0, removes = 0;

  async::Future<std::optional<std::string>> read(const std::string& key) override {
    ++reads;
    if (auto e = nextFailure()) return async::makeFailedFuture<std::optional<std::string>>(*e);
    auto it = entries.find(key);
    return async::makeReadyFuture(it == entries.end() ? std::optional<std::string>()
                                                      : std::optional(it->second));
  }
  async::Future<void> write(const std::string& key, const std::string& value) override {
    ++writes;
    if (auto e = nextFailure()) return async::makeFailedFuture<void>(*e);
    entries[key] = value;
    return async::makeReadyFuture();
  }
  async::Future<void> remove(const std::string& key) override {
    ++removes;
    if (auto e = nextFailure()) return async::makeFailedFuture<void>(*e);
    entries.erase(key);
    return async::makeReadyFuture();
  }
  int calls() const { return reads + writes + removes; }

 private:
  std::optional<SecureStorageException> nextFailure() {
    if (!failures.empty()) {
      auto e = failures.front();
      failures.pop_front();
      return e;
    }
    return failAlways;
  }
};

}  // namespace tw::secure
