/*
 * Callers append tasks to a queue under mutex_, and the one worker thread takes them out in order
 * and runs them without that lock. The connection is opened by the first job that needs it. After
 * a job, the tables it changed select the watchers to call, and only then does the task's after
 * callback run.
 */
#include "platform/sql/worker.h"

#include <sqlite3.h>

#include <vector>

#include "platform/sql/sql_error.h"

namespace tw::sql {

// thread_ is declared last, so the other members exist before loop() starts.
Worker::Worker(Opener opener) : opener_(std::move(opener)), thread_([this] { loop(); }) {}

Worker::~Worker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void Worker::post(Job job, std::function<void()> after) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(Task{std::move(job), std::move(after)});
  }
  wake_.notify_one();
}

void Worker::close(std::function<void(std::exception_ptr)> done) {
  Task t;
  t.closing = true;
  t.job = [done = std::move(done)](Connection*, std::exception_ptr e) {
    if (done) done(e);
  };
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(t));
  }
  wake_.notify_one();
}

std::uint64_t Worker::addWatcher(std::set<std::string> tables, Watcher watcher) {
  std::lock_guard lock(watchMutex_);
  std::uint64_t id = nextWatcher_++;
  watchers_.emplace(
      id, std::make_pair(std::move(tables), std::make_shared<Watcher>(std::move(watcher))));
  return id;
}

void Worker::removeWatcher(std::uint64_t id) {
  std::lock_guard lock(watchMutex_);
  watchers_.erase(id);
}

void Worker::loop() {
  for (;;) {
    Task task;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      // Stopping alone does not end the loop: tasks still queued are run first.
      if (queue_.empty()) break;  // stopping with nothing left
      task = std::move(queue_.front());
      queue_.pop_front();
    }
    runTask(task);
  }
  connection_.reset();
}

void Worker::runTask(Task& task) {
  if (task.closing) {
    std::exception_ptr error;
    try {
      connection_.reset();
    } catch (...) {
      error = std::current_exception();
    }
    // Set even when closing threw, so a later job gets SqlError instead of reopening the database.
    closed_ = true;
    task.job(nullptr, error);
    if (task.after) task.after();
    return;
  }
  std::exception_ptr openError;
  if (closed_) {
    openError =
        std::make_exception_ptr(SqlError(SQLITE_MISUSE, SQLITE_MISUSE, "database is closed"));
  } else if (!connection_) {
    try {
      connection_ = opener_();
    } catch (...) {
      openError = std::current_exception();
    }
  }
  task.job(openError ? nullptr : connection_.get(), openError);
  // While a job leaves a transaction open, its changes stay pending until a later task finds it
  // ended.
  if (connection_ && !connection_->inTransaction()) {
    auto changed = connection_->takeChanges();
    if (!changed.empty()) notify(changed);
  }
  if (task.after) task.after();
}

void Worker::notify(const std::set<std::string>& changed) {
  std::vector<std::shared_ptr<Watcher>> hit;
  {
    std::lock_guard lock(watchMutex_);
    for (const auto& [id, entry] : watchers_) {
      for (const auto& t : entry.first) {
        if (changed.count(t)) {
          // The shared_ptr keeps the watcher alive for the call below, which runs unlocked so that
          // a watcher may add or remove watchers. One removed meanwhile still runs this time.
          hit.push_back(entry.second);
          break;
        }
      }
    }
  }
  for (const auto& w : hit) (*w)(*connection_);
}

}  // namespace tw::sql
