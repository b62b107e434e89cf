// SecureStorage: string secrets by key in the platform's credential store, with channel-style
// failures.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/async/future.h"

namespace tw::secure {

// A failure reported by the platform's secure storage, shaped like a channel error.
class SecureStorageException : public std::runtime_error {
 public:
  SecureStorageException(std::string code, std::string message, std::string details = {})
      : std::runtime_error(code + ": " + message),
        code_(std::move(code)),
        message_(std::move(message)),
        details_(std::move(details)) {}
  const std::string& code() const { return code_; }
  const std::string& message() const { return message_; }
  const std::string& details() const { return details_; }

 private:
  std::string code_;
  std::string message_;
  std::string details_;
};

// Entries live under one service name; each is a string value under a string key.
class SecureStorage {
 public:
  virtual ~SecureStorage() = default;
  virtual async::Future<std::optional<std::string>> read(const std::string& key) = 0;
  virtual async::Future<void> write(const std::string& key, const std::string& value) = 0;
  virtual async::Future<void> remove(const std::string& key) = 0;
  // Removes every key, as one write where the store can batch them. Every key is tried even
  // after a failure; the first failure is the result.
  virtual async::Future<void> removeAll(std::vector<std::string> keys);
};

}  // namespace tw::secure
