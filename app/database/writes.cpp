#include "database/writes.h"

#include "base/compact_error.h"
#include "database/db_log.h"

namespace tw::db {

namespace {
std::function<void()>& notifier() {
  static std::function<void()> n;
  return n;
}
}  // namespace

async::Future<void> Writes::track(const std::function<async::Future<void>()>& action) {
  ++s_->pending;
  async::Future<void> running;
  try {
    running = action();
  } catch (...) {
    running = async::makeFailedFuture<void>(std::current_exception());
  }
  async::Promise<void> done;
  running.onDone([s = s_, done](const async::Future<void>& f) {
    finish(*s);
    if (f.hasError()) {
      done.setError(f.error());
    } else {
      done.setValue();
    }
  });
  return done.future();
}

void Writes::finish(State& s) {
  --s.pending;
  if (s.pending == 0 && s.dirty) {
    s.dirty = false;
    if (s.reread) s.reread();
  }
}

bool Writes::admit() {
  if (s_->pending > 0) {
    s_->dirty = true;
    return false;
  }
  return true;
}

void reportOptimisticFailure(std::exception_ptr error) {
  logWarning("Optimistic database write failed: " + compactError(error));
  if (notifier()) notifier()();
}

void reportReread(std::exception_ptr error) {
  logWarning("Database read-back failed: " + compactError(error));
}

void setWriteFailedNotifier(std::function<void()> n) { notifier() = std::move(n); }

}  // namespace tw::db
