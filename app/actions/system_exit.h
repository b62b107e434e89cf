// SystemExitCoordinator: runs the exit sequence once and ends the process even when a step hangs.
#pragma once

// The watchdog is a thread of its own on real time, so a blocked UI thread cannot keep the
// process alive. It is disarmed only once the normal path has ended the process (or returned,
// where nothing ends it), so a hanging last step is cut short too.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/async/future.h"

namespace tw {

class SystemExitCoordinator {
 public:
  using Step = std::function<async::Future<void>()>;
  static constexpr std::chrono::milliseconds kWatchdog{3000};

  // `terminate` ends the process from the watchdog thread; it must be thread-safe.
  SystemExitCoordinator(Step closeWindow, Step closeCore, Step exitApplication,
                        std::function<void(int)> terminate,
                        std::chrono::milliseconds watchdog = kWatchdog);
  ~SystemExitCoordinator();
  SystemExitCoordinator(const SystemExitCoordinator&) = delete;
  SystemExitCoordinator& operator=(const SystemExitCoordinator&) = delete;

  // The first call starts the run with `first` before the fixed steps; every later call
  // returns that same run and ignores its own `first`. Fails with the first step error.
  async::Future<void> exit(Step first);
  bool started() const { return run_.has_value(); }
  // True once the watchdog has ended (or tried to end) the process.
  bool watchdogFired() const { return fired_.load(); }

 private:
  async::Future<void> runSequence(Step first);
  async::Future<void> runStep(Step step);
  async::Future<void> exitApplicationOnce();
  void armWatchdog();
  void disarmWatchdog();

  Step closeWindow_, closeCore_, exitApplication_;
  std::function<void(int)> terminate_;
  std::chrono::milliseconds watchdogTime_;

  std::optional<async::Future<void>> run_;
  std::optional<async::Future<void>> exitRun_;
  std::exception_ptr firstError_;

  std::mutex mutex_;
  std::condition_variable wake_;
  bool disarmed_ = false;
  std::atomic<bool> fired_{false};
  std::thread watchdog_;
};

}  // namespace tw
