// WindowVisibilityController: the serial queue that shows and hides the window and keeps the dock
// icon in step.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/async/future.h"
#include "platform/async/guard.h"
#include "platform/async/scheduler.h"
#include "platform/async/timer.h"

namespace tw {

// Jobs run strictly one after another in request order, so the calls of two jobs never
// interleave; a failing job fails only its own caller's future. The dock icon comes with
// every show and goes with a hide, but never earlier than dockSettleDelay after the last
// show: removing it right after it appeared makes the desktop drop the window's activation.
class WindowVisibilityController {
 public:
  struct Operations {
    std::function<async::Future<void>()> showWindow;  // show, then focus
    std::function<async::Future<void>()> hideWindow;
    std::function<async::Future<bool>()> isWindowVisible;
    std::function<async::Future<void>(bool skip)> setSkipTaskbar;  // true removes the dock icon
  };

  static constexpr async::Duration kDockSettleDelay{1000};

  explicit WindowVisibilityController(Operations ops,
                                      async::Scheduler& scheduler = async::Scheduler::require(),
                                      async::Duration dockSettleDelay = kDockSettleDelay);
  ~WindowVisibilityController();
  WindowVisibilityController(const WindowVisibilityController&) = delete;
  WindowVisibilityController& operator=(const WindowVisibilityController&) = delete;

  async::Future<void> show();
  async::Future<void> hide();
  // Asks whether the window is visible and hides or shows it, inside one job, so a second
  // toggle sees the outcome of the first.
  async::Future<void> toggle();

  bool isIdle() const { return !queueTail_.isValid(); }
  bool dockHidePending() const { return pendingDockHide_; }

 private:
  using Job = std::function<async::Future<void>()>;
  async::Future<void> enqueue(Job job);
  async::Future<void> doShow();
  async::Future<void> doHide();
  async::Future<void> doToggle();
  void onDockSettled();

  Operations ops_;
  async::Scheduler& scheduler_;
  async::Duration dockSettleDelay_;
  async::Future<void> queueTail_;  // invalid while the queue is idle
  std::uint64_t tailNumber_ = 0;
  async::Timer dockSettleTimer_;
  bool pendingDockHide_ = false;
  async::Guard guard_;  // declared last: jobs still queued do nothing once the controller is gone
};

}  // namespace tw
