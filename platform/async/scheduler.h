// Scheduler: the event loop every future, timer and helper runs on (post, microtask, timer, now).
#pragma once

#include <memory>
#include <mutex>

#include "platform/async/callback.h"
#include "platform/async/timer.h"

namespace tw::async {

class Scheduler;

namespace detail {
// Outlives its scheduler so that a worker thread can still post safely after it is gone
// (the post is then dropped).
class SchedulerLink {
 public:
  explicit SchedulerLink(Scheduler* target) : target_(target) {}
  // Returns false when the scheduler is gone.
  bool post(Callback cb);
  void beginExternal();
  void endExternal();
  Scheduler* target() const { return target_; }  // for identity checks only
  void detach();

 private:
  std::mutex mutex_;
  Scheduler* target_;
};
}  // namespace detail

class Scheduler {
 public:
  Scheduler();
  virtual ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Queues a task behind everything already queued. Safe from any thread.
  virtual void post(Callback cb) = 0;
  // Queues a task that runs when the current callback returns, before the next posted task
  // or timer. Owning thread only.
  virtual void microtask(Callback cb) = 0;
  // Monotonic time; virtual time under the test scheduler.
  virtual TimePoint now() const = 0;

  // One-shot timer. Owning thread only. A delay <= 0 fires on the next timer turn.
  Timer timer(Duration delay, Callback cb);
  // Repeats every interval (>= 1 ms) until cancelled; the first run is one interval from now.
  Timer periodic(Duration interval, Callback cb);

  // Work started elsewhere that will post back here; the test scheduler waits for it when
  // running until idle. Safe from any thread.
  virtual void beginExternal() {}
  virtual void endExternal() {}

  // True when called on the thread this scheduler serves.
  bool isCurrent() const { return current() == this; }
  const std::shared_ptr<detail::SchedulerLink>& link() const { return link_; }

  // The scheduler of the calling thread: set by the Qt scheduler for the thread that made it,
  // by the test scheduler while it exists, or by ScopedCurrent. Null on worker threads.
  static Scheduler* current();
  // As current(), but throws std::logic_error when the thread has none.
  static Scheduler& require();

  // Installs a scheduler as the current one of this thread for a scope.
  class ScopedCurrent {
   public:
    explicit ScopedCurrent(Scheduler* s);
    ~ScopedCurrent();
    ScopedCurrent(const ScopedCurrent&) = delete;
    ScopedCurrent& operator=(const ScopedCurrent&) = delete;

   private:
    Scheduler* previous_;
  };

 protected:
  // Implementations keep the timer in their queue until its deadline.
  virtual void addTimer(TimePoint deadline, std::shared_ptr<detail::TimerState> state) = 0;
  // Calls a callback; the default logs an escaping exception as uncaught.
  virtual void invokeCallback(Callback& cb);
  // Runs a due timer: calls it, re-arms a periodic one. Used by implementations.
  void fireTimer(const std::shared_ptr<detail::TimerState>& state, TimePoint deadline);
  // Must be called first thing in every implementation's destructor.
  void detachLink();
  static void setCurrent(Scheduler* s);

 private:
  std::shared_ptr<detail::SchedulerLink> link_;
};

}  // namespace tw::async
