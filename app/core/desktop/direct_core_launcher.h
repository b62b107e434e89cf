// DirectCoreLauncher: starts the core program as the client's own child and hands back its lease.
#pragma once

// The child gets exactly one argument, the socket path, inherits the environment and
// working directory, and is told by the kernel to end when the client ends. Its
// standard output is drained and dropped; each non-empty chunk of standard error is
// logged at warning level. Nothing here blocks the event loop.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/desktop/core_lifecycle_model.h"

class QProcess;

namespace tw::core {

class DirectCoreLease;

class DirectCoreLauncher final : public CoreProcessLauncher {
 public:
  using LogWarning = std::function<void(const std::string&)>;

  // `logWarning` defaults to commonPrint at warning level.
  explicit DirectCoreLauncher(std::string corePath, LogWarning logWarning = {});

  async::Future<std::shared_ptr<CoreProcessLease>> start(const std::string& socketPath,
                                                         const std::string& sessionId) override;

  const std::string& corePath() const { return corePath_; }
  // Asked at each start which program to run (the TUN-capable copy once there is one); empty
  // answers fall back to corePath.
  void setPathResolver(std::function<std::string()> resolve) { resolve_ = std::move(resolve); }

 private:
  std::string corePath_;
  std::function<std::string()> resolve_;
  LogWarning logWarning_;
};

class DirectCoreLease final : public CoreProcessLease,
                              public std::enable_shared_from_this<DirectCoreLease> {
 public:
  DirectCoreLease(std::string sessionId, std::unique_ptr<QProcess> process);
  ~DirectCoreLease() override;

  const std::string& sessionId() const override { return sessionId_; }
  std::int64_t pid() const override { return pid_; }
  CoreProcessOwner owner() const override { return CoreProcessOwner::direct; }
  // SIGTERM, then waits up to `timeout` for the exit; a stop in progress or one that saw
  // the exit is shared, one that timed out is not kept (the next one signals again).
  async::Future<CoreProcessStopResult> stop(async::Duration timeout) override;
  // SIGKILL when the process still runs.
  void kill() override;

  bool hasExited() const { return exited_; }
  // Called once the process has ended (also right away when it already has).
  void onExit(std::function<void()> callback);

 private:
  friend class DirectCoreLauncher;
  void markExited();

  std::string sessionId_;
  std::unique_ptr<QProcess> process_;
  std::int64_t pid_ = 0;
  bool exited_ = false;
  std::vector<std::function<void()>> exitCallbacks_;
  std::optional<async::Future<CoreProcessStopResult>> stop_;
};

// SIGKILL to every core started and not ended yet. The process's own end calls it: the exit
// sequence's watchdog may end the client before a stop's wait is over, or before a core still
// starting was asked to stop, and a core that ignores SIGTERM would otherwise outlive it (the
// kernel's parent-death signal is SIGTERM too).
void killLiveCores();

// Always the direct launcher on this platform; the helper-service path is not built.
class HelperLauncherResolver {
 public:
  explicit HelperLauncherResolver(std::shared_ptr<CoreProcessLauncher> direct)
      : direct_(std::move(direct)) {}
  async::Future<std::shared_ptr<CoreProcessLauncher>> resolve() const {
    return async::makeReadyFuture(direct_);
  }

 private:
  std::shared_ptr<CoreProcessLauncher> direct_;
};

}  // namespace tw::core
