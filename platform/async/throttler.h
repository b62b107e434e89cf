// Throttler: per key, at most one task per period; calls while the period runs are dropped.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "platform/async/detail/key_text.h"
#include "platform/async/detail/scheduled_task.h"
#include "platform/async/scheduler.h"

namespace tw::async {

// call(key, task, period, fire): while the key's timer runs, does nothing and returns true.
// Otherwise returns false after either running the task at once and blocking the key for the
// period (fire), or arming a timer that frees the key and then runs the task (no fire; the
// task reads its inputs when it runs, so a burst shows in full). Failures are logged as
// "Scheduled task <key> failed: <error>", never raised. Use on the scheduler's thread.
template <class Key = std::string, class Hash = std::hash<Key>>
class Throttler {
 public:
  explicit Throttler(Scheduler& scheduler = Scheduler::require()) : scheduler_(scheduler) {}
  ~Throttler() { cancelAll(); }
  Throttler(const Throttler&) = delete;
  Throttler& operator=(const Throttler&) = delete;

  template <class F>
  bool call(const Key& key, F task, Duration period, bool fire = false) {
    if (auto it = timers_.find(key); it != timers_.end() && it->second.isActive()) return true;
    if (fire) {
      timers_[key] = scheduler_.timer(period, [this, key] { timers_.erase(key); });
      detail::runScheduledTask(detail::keyTextOf(key), std::make_shared<F>(std::move(task)));
    } else {
      timers_[key] = scheduler_.timer(
          period, [this, key, task = std::make_shared<F>(std::move(task))]() mutable {
            timers_.erase(key);
            detail::runScheduledTask(detail::keyTextOf(key), task);
          });
    }
    return false;
  }

  // Frees the key now, dropping a task that was waiting for the period's end.
  void cancel(const Key& key) {
    auto it = timers_.find(key);
    if (it == timers_.end()) return;
    Timer t = it->second;
    timers_.erase(it);
    t.cancel();
  }

  void cancelAll() {
    auto all = std::move(timers_);
    timers_.clear();
    for (auto& [k, t] : all) t.cancel();
  }

  bool isThrottled(const Key& key) const {
    auto it = timers_.find(key);
    return it != timers_.end() && it->second.isActive();
  }

 private:
  Scheduler& scheduler_;
  std::unordered_map<Key, Timer, Hash> timers_;
};

}  // namespace tw::async
