// BackgroundTasks: work that must not hold up the reading thread (fetches, delay tests), joined at
// exit.
#pragma once

#include <atomic>
#include <functional>
#include <list>
#include <mutex>
#include <thread>

namespace standin {

class BackgroundTasks {
 public:
  BackgroundTasks() = default;
  // Asks running tasks to stop (their fetches see `stopping`) and joins them.
  ~BackgroundTasks();
  BackgroundTasks(const BackgroundTasks&) = delete;
  BackgroundTasks& operator=(const BackgroundTasks&) = delete;

  // Runs `work` on a thread of its own; ignored once stopping.
  void run(std::function<void()> work);
  const std::atomic<bool>& stopping() const { return stopping_; }

 private:
  struct Task {
    std::thread thread;
    std::atomic<bool> done{false};
  };
  void reap();  // joins finished tasks; caller holds mutex_

  std::atomic<bool> stopping_{false};
  std::mutex mutex_;
  std::list<Task> tasks_;
};

}  // namespace standin
