// Worker: one long-lived thread that owns the connection and runs jobs in arrival order.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "platform/sql/connection.h"

namespace tw::sql {

class Worker {
 public:
  // Runs on the worker thread at the first job (and again after a failed open).
  using Opener = std::function<std::unique_ptr<Connection>()>;
  // Gets the connection, or null and the reason when it could not be opened.
  using Job = std::function<void(Connection*, std::exception_ptr)>;
  // Re-runs a watched query after a write to one of its tables.
  using Watcher = std::function<void(Connection&)>;

  explicit Worker(Opener opener);
  // Runs what is queued, then closes the connection and joins the thread.
  ~Worker();
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  // `after` runs on the worker once the job and the watchers it woke have run.
  void post(Job job, std::function<void()> after = {});
  std::uint64_t addWatcher(std::set<std::string> tables, Watcher watcher);
  void removeWatcher(std::uint64_t id);
  // Closes the connection behind the jobs queued so far; later jobs fail with SqlError.
  void close(std::function<void(std::exception_ptr)> done);

 private:
  struct Task {
    Job job;
    std::function<void()> after;
    bool closing = false;
  };
  void loop();
  void runTask(Task& task);
  void notify(const std::set<std::string>& changed);

  Opener opener_;
  std::unique_ptr<Connection> connection_;
  bool closed_ = false;  // worker thread only

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Task> queue_;
  bool stopping_ = false;

  std::mutex watchMutex_;
  std::uint64_t nextWatcher_ = 1;
  std::map<std::uint64_t, std::pair<std::set<std::string>, std::shared_ptr<Watcher>>> watchers_;

  std::thread thread_;
};

}  // namespace tw::sql
