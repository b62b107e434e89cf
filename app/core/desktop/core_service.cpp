/*
 * Ties the core process's lifecycle worker to the RPC client that talks to it. The lifecycle owns
 * the transport binding and the client keeps only a reference to it, so the lifecycle is built
 * first and destroyed last. Failures of a running core reach the crash sink through a subscription
 * that lasts until closing has ended both parts.
 */
#include "core/desktop/core_service.h"

#include "base/app_path.h"
#include "base/unique_id.h"
#include "desktop/granted_core.h"
#include "core/core_event_manager.h"

namespace tw::core {

CoreService::CoreService(std::unique_ptr<DesktopCoreLifecycle> lifecycle,
                         CoreRpcClient::Options options, CrashSink crashSink)
    : lifecycle_(std::move(lifecycle)),
      client_(std::make_unique<CoreRpcClient>(lifecycle_->binding(), std::move(options))) {
  if (!crashSink)
    crashSink = [](CoreEvent event) { coreEventManager().sendEvent(std::move(event)); };
  crashSubscription_ =
      lifecycle_->failures().listen([sink = std::move(crashSink)](const DesktopCoreFailure& f) {
        sink(CoreEvent{CoreEventType::crash, Json(f.causeText().value_or("core done"))});
      });
}

CoreService::~CoreService() = default;

std::unique_ptr<CoreService> CoreService::create() {
  const std::string socketPath = unixSocketPath(appPath().homeDirPath());
  auto direct = std::make_shared<DirectCoreLauncher>(appPath().corePath().string());
  // Once TUN was granted, the capable copy in the data folder runs in place of the installed core.
  direct->setPathResolver(
      [granted = desktop::GrantedCore(appPath().corePath(), appPath().grantedCoreDirPath())] {
        return granted.launchPath().string();
      });
  // The factory keeps its own copy of the path, so a transport made later as a replacement uses
  // the same socket path as the first.
  auto lifecycle = std::make_unique<DesktopCoreLifecycle>(
      HelperLauncherResolver(direct),
      [socketPath] { return IpcCoreTransport::create(socketPath); });
  return std::make_unique<CoreService>(std::move(lifecycle));
}

async::Future<void> CoreService::close() {
  if (!closed_) closed_ = doClose();
  return *closed_;
}

async::Future<void> CoreService::doClose() {
  // The lifecycle's error is held back so that the client is still closed and the socket folders
  // are still removed before the caller hears of it.
  std::exception_ptr error;
  try {
    co_await lifecycle_->close();
  } catch (...) {
    error = std::current_exception();
  }
  co_await client_->close();
  crashSubscription_.cancel();
  removeFreshSocketFolders();
  if (error) std::rethrow_exception(error);
}

}  // namespace tw::core
