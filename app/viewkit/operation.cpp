/*
 * Runs one task at a time through the global runners and mirrors the outcome into running_ and
 * error_. The runner answers only a bool, so keepFailure() records the exception on its way there,
 * and settle() turns that record into the error text.
 */
#include "viewkit/operation.h"

#include <exception>

#include "providers/global_state.h"

namespace tw::ui {

namespace {

// Both parameters are taken by value: the coroutine's frame then owns them while it is suspended.
async::Future<void> keepFailure(std::function<async::Future<void>()> task,
                                std::shared_ptr<std::exception_ptr> failure) {
  try {
    auto pending = task();
    co_await pending;
  } catch (...) {
    *failure = std::current_exception();
    // Rethrown so that the runner still sees the failure.
    throw;
  }
}

}  // namespace

async::Future<bool> Operation::run(std::function<async::Future<void>()> task, Options options) {
  if (running_) return async::makeReadyFuture(false);
  running_ = true;
  emit runningChanged();
  setError(QString());
  auto failure = std::make_shared<std::exception_ptr>();
  std::weak_ptr<char> alive = life_;
  auto settle = [this, alive, failure](bool ok) {
    if (alive.expired()) return ok;
    // A false with no recorded exception leaves error_ empty. The text is set before running_
    // falls, so whoever reacts to runningChanged() already reads it.
    if (!ok && *failure) setError(QString::fromStdString(userFacingError(*failure)));
    running_ = false;
    emit runningChanged();
    emit finished(ok);
    return ok;
  };
  auto body = [task = std::move(task), failure] { return keepFailure(task, failure); };
  auto ran = options.loading ? globalState().loadingRunVoid(std::move(body), options.loading,
                                                            options.silence, options.title)
                             : globalState().safeRunVoid(std::move(body), [&options] {
                                 SafeRunOptions run;
                                 run.silence = options.silence;
                                 run.title = options.title;
                                 return run;
                               }());
  return ran.then([settle](const bool& ok) { return settle(ok); });
}

void Operation::setError(const QString& text) {
  if (error_ == text) return;
  error_ = text;
  emit errorChanged();
}

}  // namespace tw::ui

#include "moc_operation.cpp"
