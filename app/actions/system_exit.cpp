/*
 * Runs the exit steps in a fixed order on the first call and hands later callers the same future.
 * A step's failure is kept and the next step still runs, so the first error surfaces only at the
 * end. A second thread times the whole run and calls `terminate_` if the time runs out before the
 * disarm.
 */
#include "actions/system_exit.h"

#include <cstdio>
#include <utility>

#include "platform/async/promise.h"

namespace tw {

SystemExitCoordinator::SystemExitCoordinator(Step closeWindow, Step closeCore, Step exitApplication,
                                             std::function<void(int)> terminate,
                                             std::chrono::milliseconds watchdog)
    : closeWindow_(std::move(closeWindow)),
      closeCore_(std::move(closeCore)),
      exitApplication_(std::move(exitApplication)),
      terminate_(std::move(terminate)),
      watchdogTime_(watchdog) {}

SystemExitCoordinator::~SystemExitCoordinator() { disarmWatchdog(); }

async::Future<void> SystemExitCoordinator::exit(Step first) {
  if (run_) return *run_;
  // Stored before the run starts, so a step that asks to exit again shares it.
  async::Promise<void> done;
  run_ = done.future();
  runSequence(std::move(first)).onDone([done](const async::Future<void>& f) mutable {
    if (f.hasError()) {
      done.setError(f.error());
    } else {
      done.setValue();
    }
  });
  return *run_;
}

async::Future<void> SystemExitCoordinator::runSequence(Step first) {
  armWatchdog();
  co_await runStep(std::move(first));
  co_await runStep(closeWindow_);
  co_await runStep(closeCore_);
  auto exiting = runStep([this] { return exitApplicationOnce(); });
  co_await exiting;
  // Reached only where the process did not end (no window): nothing is left to watch.
  disarmWatchdog();
  if (firstError_) std::rethrow_exception(firstError_);
}

// Catches both a throw from the call and a failed future, and an empty step counts as done.
async::Future<void> SystemExitCoordinator::runStep(Step step) {
  try {
    if (step) co_await step();
  } catch (...) {
    if (!firstError_) firstError_ = std::current_exception();
  }
}

// Keeps the future, so a repeated call waits on the same exit.
async::Future<void> SystemExitCoordinator::exitApplicationOnce() {
  if (!exitRun_) exitRun_ = exitApplication_ ? exitApplication_() : async::makeReadyFuture();
  return *exitRun_;
}

void SystemExitCoordinator::armWatchdog() {
  watchdog_ = std::thread([this] {
    std::unique_lock lock(mutex_);
    // The predicate is tested before sleeping, so a disarm that comes first is not missed.
    if (wake_.wait_for(lock, watchdogTime_, [this] { return disarmed_; })) return;
    lock.unlock();
    if (fired_.exchange(true)) return;
    // Not through the logger: its sink belongs to the UI thread.
    std::fputs("[APP] exit watchdog: the exit sequence did not finish in time\n", stderr);
    if (terminate_) terminate_(0);
  });
}

void SystemExitCoordinator::disarmWatchdog() {
  {
    // Set under the mutex, or the watchdog could miss it between its test and its sleep.
    std::lock_guard lock(mutex_);
    disarmed_ = true;
  }
  wake_.notify_all();
  // A thread cannot join itself, which matters when `terminate_` leads back here.
  if (watchdog_.joinable() && watchdog_.get_id() != std::this_thread::get_id()) watchdog_.join();
}

}  // namespace tw
