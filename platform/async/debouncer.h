// Debouncer: per key, only the last call within the window runs, once the window has passed.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "platform/async/detail/key_text.h"
#include "platform/async/detail/scheduled_task.h"
#include "platform/async/scheduler.h"

namespace tw::async {

// A call cancels the key's armed timer, keeps only the newest task and arms a new timer;
// at expiry the key is forgotten first (so the task may debounce itself again), then the task
// runs. A task may return a Future. A failure, thrown or asynchronous, is logged at warning
// level as "Scheduled task <key> failed: <error>" and never raised. Destroying the debouncer
// drops every pending task. Keys need == and Hash; their log text comes from detail::keyTextOf
// (an ADL keyText(key) wins). Use on the scheduler's thread.
template <class Key = std::string, class Hash = std::hash<Key>>
class Debouncer {
 public:
  static constexpr Duration defaultDuration{600};

  explicit Debouncer(Scheduler& scheduler = Scheduler::require()) : scheduler_(scheduler) {}
  ~Debouncer() { cancelAll(); }
  Debouncer(const Debouncer&) = delete;
  Debouncer& operator=(const Debouncer&) = delete;

  template <class F>
  void call(const Key& key, F task, Duration duration = defaultDuration) {
    auto& slot = pending_[key];
    slot.cancel();
    slot = scheduler_.timer(duration,
                            [this, key, task = std::make_shared<F>(std::move(task))]() mutable {
                              pending_.erase(key);
                              detail::runScheduledTask(detail::keyTextOf(key), task);
                            });
  }

  // Drops the key's pending task, if any.
  void cancel(const Key& key) {
    auto it = pending_.find(key);
    if (it == pending_.end()) return;
    Timer t = it->second;
    pending_.erase(it);
    t.cancel();
  }

  void cancelAll() {
    auto all = std::move(pending_);
    pending_.clear();
    for (auto& [k, t] : all) t.cancel();
  }

  bool isPending(const Key& key) const { return pending_.contains(key); }
  std::size_t pendingCount() const { return pending_.size(); }

 private:
  Scheduler& scheduler_;
  std::unordered_map<Key, Timer, Hash> pending_;
};

}  // namespace tw::async
