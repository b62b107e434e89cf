/*
 * Turns the worker's close callback into one shared future, with beginExternal and endExternal on
 * the caller's scheduler link bracketing the wait for it.
 */
#include "platform/sql/executor.h"

namespace tw::sql {

async::Future<void> Executor::close() {
  if (closed_) return *closed_;
  async::Promise<void> promise;
  auto link = async::Scheduler::require().link();
  link->beginExternal();
  worker_->close([promise, link](std::exception_ptr error) {
    if (error) {
      promise.setError(error);
    } else {
      promise.setValue();
    }
    link->endExternal();
  });
  closed_ = std::make_unique<async::Future<void>>(promise.future());
  return *closed_;
}

}  // namespace tw::sql
