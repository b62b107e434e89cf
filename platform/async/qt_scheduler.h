// QtScheduler: the real scheduler on the Qt event loop of the thread that creates it.
#pragma once

#include <deque>
#include <memory>
#include <mutex>

#include "platform/async/detail/timer_queue.h"
#include "platform/async/scheduler.h"

class QObject;
class QTimer;

namespace tw::async {

namespace detail {
class QtSchedulerObject;
}

// Create one per event-loop thread (the App makes one on the UI thread right after the
// QCoreApplication); it becomes that thread's current scheduler until destroyed.
// Microtasks drain after every callback this scheduler runs, before the next posted task or
// timer; a microtask queued from outside (a Qt slot, QML) is drained on the next loop turn.
// Timers share one precise QTimer armed for the earliest deadline.
class QtScheduler final : public Scheduler {
 public:
  QtScheduler();
  ~QtScheduler() override;

  void post(Callback cb) override;
  void microtask(Callback cb) override;
  TimePoint now() const override;

 protected:
  void addTimer(TimePoint deadline, std::shared_ptr<detail::TimerState> state) override;

 private:
  friend class detail::QtSchedulerObject;
  void requestWake();
  void dispatchPosted();
  void dispatchTimers();
  void drainMicrotasks();
  void rearm();

  Scheduler* previous_;
  std::unique_ptr<detail::QtSchedulerObject> object_;
  QTimer* qtimer_ = nullptr;  // owned by object_
  detail::TimerQueue timers_;
  std::deque<Callback> microtasks_;
  int depth_ = 0;  // > 0 while this scheduler runs a callback
  TimePoint armedFor_{};
  bool armed_ = false;

  std::mutex mutex_;  // guards posted_ and wakePending_
  std::deque<Callback> posted_;
  bool wakePending_ = false;
};

}  // namespace tw::async
