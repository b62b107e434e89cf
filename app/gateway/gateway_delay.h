// A future that completes after a delay on the current scheduler (virtual time under tests).
#pragma once

#include "platform/async/future.h"
#include "platform/async/scheduler.h"

#include <chrono>

namespace tw::gateway {

inline async::Future<void> delayFor(std::chrono::milliseconds delay) {
  async::Promise<void> promise;
  auto future = promise.future();
  async::Scheduler::require().timer(delay, [promise] { promise.setValue(); });
  return future;
}

}  // namespace tw::gateway
