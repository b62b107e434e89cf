/*
 * Serializes window shows and hides by chaining each request onto the tail of the one before it.
 * The public calls wrap their coroutine in a job for enqueue(), which starts it at once when the
 * queue is idle. The settle timer and pendingDockHide_ link the jobs: a hide that finds the timer
 * running leaves the dock icon to onDockSettled(), which queues the removal as a job of its own.
 * The coroutines recheck the guard before touching members after an await, since the controller
 * may be gone by then.
 */
#include "desktop/window/window_visibility_controller.h"

#include <exception>

namespace tw {

namespace {

// Turns a synchronous throw from the job into a failed future, so enqueue() has a future to chain
// on in either case.
async::Future<void> start(const std::function<async::Future<void>()>& job) {
  try {
    return job();
  } catch (...) {
    return async::makeFailedFuture<void>(std::current_exception());
  }
}

}  // namespace

WindowVisibilityController::WindowVisibilityController(Operations ops, async::Scheduler& scheduler,
                                                       async::Duration dockSettleDelay)
    : ops_(std::move(ops)), scheduler_(scheduler), dockSettleDelay_(dockSettleDelay) {}

WindowVisibilityController::~WindowVisibilityController() { dockSettleTimer_.cancel(); }

async::Future<void> WindowVisibilityController::show() {
  return enqueue([this] { return doShow(); });
}

async::Future<void> WindowVisibilityController::hide() {
  return enqueue([this] { return doHide(); });
}

async::Future<void> WindowVisibilityController::toggle() {
  return enqueue([this] { return doToggle(); });
}

async::Future<void> WindowVisibilityController::enqueue(Job job) {
  async::Future<void> done;
  if (!queueTail_.isValid()) {
    done = start(job);
  } else {
    // The tail never fails, so the job starts after the previous one either way.
    done = queueTail_.then([alive = guard_.weak(), job = std::move(job)]() -> async::Future<void> {
      if (alive.expired()) return async::makeReadyFuture();
      return start(job);
    });
  }
  // The caller keeps the error in done; the tail swallows it so that later jobs still run.
  async::Future<void> tail = done.catchError([](std::exception_ptr) {});
  queueTail_ = tail;
  // Only the newest tail may mark the queue idle. If job 2 is queued while job 1 runs, job 1 ends
  // with number 1 against tailNumber_ 2 and leaves queueTail_ alone.
  const std::uint64_t number = ++tailNumber_;
  tail.onDone([this, alive = guard_.weak(), number](const async::Future<void>&) {
    if (!alive.expired() && tailNumber_ == number) queueTail_ = async::Future<void>();
  });
  return done;
}

async::Future<void> WindowVisibilityController::doShow() {
  const auto alive = guard_.weak();
  pendingDockHide_ = false;
  co_await ops_.showWindow();
  if (alive.expired()) co_return;
  co_await ops_.setSkipTaskbar(false);
  if (alive.expired()) co_return;
  // Each show restarts the full delay: with 1000 ms, shows finishing at 0 and 600 settle at 1600.
  dockSettleTimer_.cancel();
  dockSettleTimer_ = scheduler_.timer(dockSettleDelay_, guard_.wrap([this] { onDockSettled(); }));
}

async::Future<void> WindowVisibilityController::doHide() {
  const auto alive = guard_.weak();
  co_await ops_.hideWindow();
  if (alive.expired()) co_return;
  if (dockSettleTimer_.isActive()) {
    pendingDockHide_ = true;
    co_return;
  }
  co_await ops_.setSkipTaskbar(true);
}

async::Future<void> WindowVisibilityController::doToggle() {
  const auto alive = guard_.weak();
  const bool visible = co_await ops_.isWindowVisible();
  if (alive.expired()) co_return;
  // Calls the coroutines directly. Awaiting hide() or show() here would wait for a job queued
  // behind this one, which could never start.
  if (visible)
    co_await doHide();
  else
    co_await doShow();
}

void WindowVisibilityController::onDockSettled() {
  dockSettleTimer_ = async::Timer();
  if (!pendingDockHide_) return;
  // Nobody waits for this job; a failure is reported by the async layer as unobserved.
  enqueue([this]() -> async::Future<void> {
    // A show queued in between brought the window back: the icon stays.
    if (!pendingDockHide_) return async::makeReadyFuture();
    pendingDockHide_ = false;
    return ops_.setSkipTaskbar(true);
  });
}

}  // namespace tw
