// The gateway client's secret store: the keychain with retries, and the owner-only file it may move
// to.
#pragma once

#include "platform/async/future.h"
#include "platform/secure_storage/secure_storage.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tw::gateway {

// String entries by key; writing none deletes the key.
class GatewayStore {
 public:
  virtual ~GatewayStore() = default;
  virtual async::Future<std::optional<std::string>> read(std::string key) = 0;
  virtual async::Future<void> write(std::string key, std::optional<std::string> value) = 0;
  // Deletes every key, in one write where the store can; all are tried, the first failure is
  // the result.
  virtual async::Future<void> removeAll(std::vector<std::string> keys);
};

inline constexpr char kGatewayStoreFileName[] = "tarnwick_gateway_store.json";
inline constexpr char kGatewayKeychainService[] = "com.tarnwick.client.gateway";

// A JSON object of string entries in one owner-only file; operations run one after another.
class FileGatewayStore final : public GatewayStore {
 public:
  explicit FileGatewayStore(std::string path);

  async::Future<std::optional<std::string>> read(std::string key) override;
  async::Future<void> write(std::string key, std::optional<std::string> value) override;
  // Writes the empty object when the file does not exist.
  async::Future<void> create();
  bool exists() const;
  const std::string& path() const { return path_; }

 private:
  template <class F>
  auto serial(F op) -> async::Future<decltype(op())>;
  std::string path_;
  async::Future<void> tail_;
};

// The keychain, retried on the known classes of damaged-store failures, and moved for good
// to the file store when they persist.
class SecureGatewayStore final : public GatewayStore {
 public:
  using DelayFn = std::function<async::Future<void>(std::chrono::milliseconds)>;

  SecureGatewayStore(std::shared_ptr<secure::SecureStorage> keychain,
                     std::function<std::string()> supportDirectory, DelayFn delay = {});

  async::Future<std::optional<std::string>> read(std::string key) override;
  async::Future<void> write(std::string key, std::optional<std::string> value) override;
  async::Future<void> removeAll(std::vector<std::string> keys) override;

  // Whether the store moved to the file (after the first operation decided it).
  bool usesFile() const { return file_ != nullptr; }
  static bool hasRetryMarker(const std::string& text);

  std::vector<std::chrono::milliseconds> retryDelays{std::chrono::milliseconds(300),
                                                     std::chrono::milliseconds(900),
                                                     std::chrono::milliseconds(2000)};

 private:
  using Op = std::function<async::Future<std::optional<std::string>>(GatewayStore&)>;
  using KeychainOp =
      std::function<async::Future<std::optional<std::string>>(secure::SecureStorage&)>;
  async::Future<std::optional<std::string>> withSecure(KeychainOp keychainOp, Op fileOp);
  std::string filePath() const;
  std::shared_ptr<FileGatewayStore> moveToFileNow();

  std::shared_ptr<secure::SecureStorage> keychain_;
  std::function<std::string()> supportDirectory_;
  DelayFn delay_;
  bool decided_ = false;
  std::shared_ptr<FileGatewayStore> file_;
};

}  // namespace tw::gateway
