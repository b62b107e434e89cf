// FakeCoreLauncher: processes that exist only as leases, connecting to a fake socket server on cue.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/desktop/core_lifecycle_model.h"
#include "platform/async/scheduler.h"

namespace tw::core::test {

// Held jointly by the lease and by the launcher's processes list, so a test can read sigterms or
// set onExit here while the code under test owns only the lease.
struct FakeProcess {
  bool ignoresSigterm = false;
  bool exited = false;
  int sigterms = 0;
  std::function<void()> onExit;  // what the exit looks like from the socket side
};

class FakeLease final : public CoreProcessLease {
 public:
  FakeLease(std::string id, std::int64_t pid, std::shared_ptr<FakeProcess> process)
      : id_(std::move(id)), pid_(pid), process_(std::move(process)) {}
  const std::string& sessionId() const override { return id_; }
  std::int64_t pid() const override { return pid_; }
  CoreProcessOwner owner() const override { return CoreProcessOwner::direct; }
  // Counts a SIGTERM only while the process still runs. One that obeys exits on the spot and the
  // future is ready at once with {true, true}; a second stop then gives {false, true} and leaves
  // sigterms alone.
  async::Future<CoreProcessStopResult> stop(async::Duration timeout) override {
    const bool sent = !process_->exited;
    if (sent) ++process_->sigterms;
    if (!process_->exited && !process_->ignoresSigterm) {
      // Set before onExit runs, so a callback that calls stop again sees an exited process and
      // doesn't run the exit twice.
      process_->exited = true;
      if (process_->onExit) process_->onExit();
    }
    if (process_->exited) return async::makeReadyFuture(CoreProcessStopResult{sent, true});
    async::Promise<CoreProcessStopResult> done;
    // Only a process that ignores the signal gets here. The future then resolves when the timer
    // fires, so a scheduler must be current and has to advance by the timeout.
    async::Scheduler::require().timer(timeout, [done, sent] {
      done.setValue(CoreProcessStopResult{sent, false});
    });
    return done.future();
  }
  const std::shared_ptr<FakeProcess>& process() const { return process_; }

 private:
  std::string id_;
  std::int64_t pid_;
  std::shared_ptr<FakeProcess> process_;
};

class FakeCoreLauncher final : public CoreProcessLauncher {
 public:
  async::Future<std::shared_ptr<CoreProcessLease>> start(const std::string& socketPath,
                                                         const std::string& sessionId) override {
    socketPaths.push_back(socketPath);
    // The path is recorded before this check, so a failed start shows up in socketPaths but adds
    // nothing to processes.
    if (!startError.empty())
      return async::makeFailedFuture<std::shared_ptr<CoreProcessLease>>(
          std::runtime_error(startError));
    auto process = std::make_shared<FakeProcess>();
    // Copied at start: changing ignoreSigterm later affects only processes started afterwards.
    process->ignoresSigterm = ignoreSigterm;
    processes.push_back(process);
    // The process is already in the list, so pids begin at 1001 and the second start gets 1002.
    auto lease =
        std::make_shared<FakeLease>(wrongSession ? "ffffffffffffffff" : sessionId,
                                    1000 + static_cast<std::int64_t>(processes.size()), process);
    // Runs before the caller gets the lease, so the callback can set onExit or act on the socket
    // side first.
    if (onStart) onStart(*process);
    return async::makeReadyFuture(std::shared_ptr<CoreProcessLease>(lease));
  }

  std::vector<std::string> socketPaths;
  std::vector<std::shared_ptr<FakeProcess>> processes;
  std::function<void(FakeProcess&)> onStart;
  bool ignoreSigterm = false;
  bool wrongSession = false;
  std::string startError;  // non-empty: the program cannot run, start fails with this
};

}  // namespace tw::core::test
