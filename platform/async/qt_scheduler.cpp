// Qt event-loop scheduler: posted tasks ride one custom event, timers one precise QTimer.
#include "platform/async/qt_scheduler.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

namespace tw::async {
namespace detail {

// Runs a scheduler's queues from the Qt event loop. Any thread may append to posted_ under mutex_;
// a custom event then brings control to dispatchPosted() on the owning thread, while a single
// QTimer leads to dispatchTimers(), which runs posted tasks before due timers. Both drain
// microtasks after each callback and end by re-arming the QTimer. The microtask queue, timers and
// armed state have no lock and belong to the owning thread alone.
class QtSchedulerObject final : public QObject {
 public:
  explicit QtSchedulerObject(QtScheduler* owner) : owner_(owner) {}
  static QEvent::Type wakeType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
  }
  bool event(QEvent* e) override {
    if (e->type() == wakeType()) {
      owner_->dispatchPosted();
      return true;
    }
    return QObject::event(e);
  }

 private:
  QtScheduler* owner_;
};

}  // namespace detail

QtScheduler::QtScheduler()
    : previous_(Scheduler::current()), object_(std::make_unique<detail::QtSchedulerObject>(this)) {
  qtimer_ = new QTimer(object_.get());
  qtimer_->setSingleShot(true);
  qtimer_->setTimerType(Qt::PreciseTimer);
  QObject::connect(qtimer_, &QTimer::timeout, object_.get(), [this] {
    // The single shot has expired, so the flag must drop first; otherwise rearm() could see an
    // unchanged deadline and leave the QTimer stopped.
    armed_ = false;
    dispatchTimers();
  });
  setCurrent(this);
}

QtScheduler::~QtScheduler() {
  // Detaching first makes later posts through the link return false before the event receiver is
  // destroyed.
  detachLink();
  if (Scheduler::current() == this) setCurrent(previous_);
  object_.reset();
  microtasks_.clear();
  timers_.clear();
  std::deque<Callback> rest;
  {
    std::lock_guard lock(mutex_);
    rest.swap(posted_);
  }
}

TimePoint QtScheduler::now() const { return Clock::now(); }

void QtScheduler::requestWake() {
  // Called with mutex_ held.
  if (wakePending_) return;
  // One event serves a whole burst: three posts before the loop turns queue three tasks but a
  // single wake.
  wakePending_ = true;
  QCoreApplication::postEvent(object_.get(), new QEvent(detail::QtSchedulerObject::wakeType()));
}

void QtScheduler::post(Callback cb) {
  std::lock_guard lock(mutex_);
  posted_.push_back(std::move(cb));
  requestWake();
}

void QtScheduler::microtask(Callback cb) {
  microtasks_.push_back(std::move(cb));
  // Inside a callback the running dispatcher drains the queue afterwards; at depth 0 nobody would,
  // so a wake is needed.
  if (depth_ == 0) {
    std::lock_guard lock(mutex_);
    requestWake();
  }
}

void QtScheduler::drainMicrotasks() {
  ++depth_;
  while (!microtasks_.empty()) {
    Callback cb = std::move(microtasks_.front());
    microtasks_.pop_front();
    invokeCallback(cb);
  }
  --depth_;
}

void QtScheduler::dispatchPosted() {
  std::deque<Callback> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(posted_);
    // Cleared under the same lock as the swap, so a task posted from now on requests a new event
    // and runs in a later batch.
    wakePending_ = false;
  }
  drainMicrotasks();
  for (auto& cb : batch) {
    ++depth_;
    invokeCallback(cb);
    --depth_;
    drainMicrotasks();
  }
  rearm();
}

void QtScheduler::dispatchTimers() {
  // Tasks posted before the timer came due run first, as under virtual time.
  dispatchPosted();
  while (auto entry = timers_.popDue(Clock::now())) {
    ++depth_;
    fireTimer(entry->state, entry->deadline);
    --depth_;
    drainMicrotasks();
  }
  rearm();
}

void QtScheduler::addTimer(TimePoint deadline, std::shared_ptr<detail::TimerState> state) {
  timers_.push(deadline, std::move(state));
  // A later deadline needs no change, because rearm() runs again after the earlier one is handled.
  if (!armed_ || deadline < armedFor_) rearm();
}

void QtScheduler::rearm() {
  auto next = timers_.nextDeadline();
  if (!next) {
    if (armed_) qtimer_->stop();
    armed_ = false;
    return;
  }
  if (armed_ && armedFor_ == *next) return;
  // Rounded up, since waking a fraction of a millisecond early would find no timer due.
  auto wait = std::chrono::ceil<std::chrono::milliseconds>(*next - Clock::now());
  if (wait.count() < 0) wait = std::chrono::milliseconds(0);
  armedFor_ = *next;
  armed_ = true;
  // Capped at 24 hours to fit an int. A timer 30 hours away wakes after 24, finds nothing due and
  // is armed again for the remaining 6.
  qtimer_->start(static_cast<int>(std::min<long long>(wait.count(), 24LL * 3600 * 1000)));
}

}  // namespace tw::async
