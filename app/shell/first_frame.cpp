/*
 * Turns two possible endings, a swapped frame or an expired timer, into one future. Both work on a
 * shared State: the frame's handler cancels the timer, and the timer's callback disconnects the
 * signal.
 */
#include "shell/first_frame.h"

#include <QQuickWindow>

#include "platform/async/promise.h"
#include "platform/async/scheduler.h"
#include "platform/async/timer.h"

namespace tw {

struct FirstFrameWatch::State {
  async::Promise<void> shown;
  async::Timer wait;
  QMetaObject::Connection swapped;
};

FirstFrameWatch::FirstFrameWatch(QQuickWindow& window) : state_(std::make_shared<State>()) {
  // Queued: under a render thread the signal comes from there.
  state_->swapped = QObject::connect(
      &window, &QQuickWindow::frameSwapped, &window,
      [state = state_] {
        // The slot holds the state strongly and the state holds this connection; disconnecting
        // lets go of the slot.
        QObject::disconnect(state->swapped);
        state->wait.cancel();
        state->shown.setValue();
      },
      Qt::QueuedConnection);
}

// Stops both sources but does not complete the promise, so the watch should live until its future
// is done.
FirstFrameWatch::~FirstFrameWatch() {
  QObject::disconnect(state_->swapped);
  state_->wait.cancel();
}

async::Future<void> FirstFrameWatch::shown() {
  // Arms the timer once. With the 1000 ms wait, a second call 600 ms after the first still ends at
  // 1000 ms, not 1600.
  if (!state_->shown.isCompleted() && !state_->wait)
    state_->wait =
        async::Scheduler::require().timer(kFirstFrameWait, [weak = std::weak_ptr(state_)] {
          if (auto s = weak.lock()) {
            QObject::disconnect(s->swapped);
            s->shown.setValue();
          }
        });
  return state_->shown.future();
}

}  // namespace tw
