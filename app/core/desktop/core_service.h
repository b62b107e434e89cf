// CoreService: the run's lifecycle worker and RPC client over one transport binding, and its crash
// events.
#pragma once

// Made once per run; nothing starts until `start`. Every lost core becomes one crash
// event whose data is the failure's cause ("core done" without one). `close` closes
// the lifecycle, then the client, then drops the crash subscription, once.

#include <functional>
#include <memory>
#include <optional>

#include "core/desktop/core_rpc_client.h"
#include "core/desktop/desktop_core_lifecycle.h"

namespace tw::core {

class CoreService {
 public:
  using CrashSink = std::function<void(CoreEvent)>;

  // `crashSink` defaults to the run's core event manager.
  CoreService(std::unique_ptr<DesktopCoreLifecycle> lifecycle, CoreRpcClient::Options options = {},
              CrashSink crashSink = {});
  ~CoreService();
  CoreService(const CoreService&) = delete;
  CoreService& operator=(const CoreService&) = delete;

  // The production wiring: the run's socket path, the core next to the executable.
  static std::unique_ptr<CoreService> create();

  async::Future<CoreLifecycleResult> start() { return lifecycle_->start(); }
  async::Future<CoreLifecycleResult> restart() { return lifecycle_->restart(); }
  async::Future<void> close();

  async::Future<std::optional<CoreResult>> invokeMethod(
      CoreMethod method, Json arguments = nullptr,
      std::optional<async::Duration> timeout = std::nullopt, ResultCheck check = {}) {
    return client_->invoke(method, std::move(arguments), timeout, std::move(check));
  }

  DesktopCoreLifecycle& lifecycle() { return *lifecycle_; }
  CoreRpcClient& client() { return *client_; }

 private:
  async::Future<void> doClose();

  std::unique_ptr<DesktopCoreLifecycle> lifecycle_;
  std::unique_ptr<CoreRpcClient> client_;
  Subscription crashSubscription_;
  std::optional<async::Future<void>> closed_;
};

}  // namespace tw::core
