/*
 * Runs the work as a chain of poll, wait, poll, where the next wait starts only once the work's
 * future is done. Visibility changes go through sync(), which starts or stops the chain. Starting
 * and stopping both raise generation_, and callbacks carry the number they were made with, so a
 * leftover from an earlier chain finds a mismatch and ends. They also hold a weak reference to
 * life_ and check it before touching the object.
 */
#include "views/shared/active_polling.h"

#include <exception>

#include "base/common_print.h"

namespace tw::widgets {

namespace {

std::string describe(const std::exception_ptr& error) {
  try {
    if (error) std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
  return "unknown error";
}

}  // namespace

ActivePolling::ActivePolling(async::Scheduler& scheduler, Poll poll, Options options)
    : scheduler_(scheduler), poll_(std::move(poll)), options_(std::move(options)) {}

ActivePolling::~ActivePolling() { dispose(); }

void ActivePolling::startPolling() {
  if (!canPoll() || polling_) return;
  polling_ = true;
  const int g = ++generation_;
  if (options_.pollOnStart) {
    runPoll(g);
  } else {
    schedulePoll(g);
  }
}

void ActivePolling::stopPolling() {
  polling_ = false;
  // Cancelling the timer does not end work already running; raising the number makes that work
  // stale. If chain 1 is stopped (2) and started again (3), the poll still holding 1 schedules
  // nothing when it ends.
  ++generation_;
  timer_.cancel();
  timer_ = {};
}

void ActivePolling::sync() {
  if (disposed_) return;
  if (canPoll()) {
    startPolling();
  } else {
    stopPolling();
  }
}

void ActivePolling::setShown(bool shown) {
  if (shown == shown_) return;
  shown_ = shown;
  sync();
}

void ActivePolling::setAppResumed(bool resumed) {
  if (resumed == appResumed_) return;
  appResumed_ = resumed;
  sync();
}

void ActivePolling::setPageActive(bool active) {
  if (active == pageActive_) return;
  pageActive_ = active;
  sync();
}

void ActivePolling::dispose() {
  if (disposed_) return;
  disposed_ = true;
  appResumed_ = false;
  stopPolling();
}

bool ActivePolling::isCurrentPoll(int g) const {
  return !disposed_ && canPoll() && polling_ && g == generation_;
}

void ActivePolling::runPoll(int g) {
  std::weak_ptr<char> alive = life_;
  IsCurrent isCurrent = [this, alive, g] { return !alive.expired() && isCurrentPoll(g); };
  async::Future<void> work;
  try {
    work = poll_(isCurrent);
  } catch (...) {
    // A poll that throws before it returns a future is turned into a failed one, so it is logged
    // and the chain goes on as after any other failure.
    work = async::makeFailedFuture<void>(std::current_exception());
  }
  if (!work.isValid()) work = async::makeReadyFuture();
  work.onDone([this, alive, g](const async::Future<void>& done) {
    if (alive.expired()) {
      done.ignore();
      return;
    }
    if (done.hasError()) {
      done.ignore();
      try {
        commonPrint().log(options_.owner + " poll error: " + describe(done.error()),
                          LogLevel::warning);
      } catch (...) {
        // Logging must not end the chain.
      }
    }
    if (isCurrentPoll(g)) schedulePoll(g);
  });
}

void ActivePolling::schedulePoll(int g) {
  std::weak_ptr<char> alive = life_;
  timer_ = scheduler_.timer(options_.interval, [this, alive, g] {
    if (alive.expired()) return;
    timer_ = {};
    if (isCurrentPoll(g)) runPoll(g);
  });
}

}  // namespace tw::widgets
