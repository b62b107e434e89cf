#include "shell/usable_screen.h"

#include <QQuickWindow>

#include <atomic>

#include "platform/async/promise.h"
#include "platform/async/scheduler.h"
#include "platform/state/container.h"
#include "providers/gateway/gateway_session.h"

namespace tw {

// Under a render thread both signals come from there, and a swap queued to the GUI thread may
// belong to a frame made before the page changed; so both are taken where they are sent, and only
// a swap after a synchronisation that saw the armed flag counts.
struct UsableScreenWatch::State {
  async::Promise<void> shown;
  std::atomic<bool> armed{false};
  std::atomic<bool> synced{false};
  std::atomic<bool> told{false};
  QMetaObject::Connection sync;
  QMetaObject::Connection swap;
};

UsableScreenWatch::UsableScreenWatch(QQuickWindow& window, state::Container& container)
    : state_(std::make_shared<State>()) {
  State& s = *state_;
  s.sync = QObject::connect(
      &window, &QQuickWindow::afterSynchronizing, &window,
      [state = state_] {
        if (state->armed.load()) state->synced.store(true);
      },
      Qt::DirectConnection);
  s.swap = QObject::connect(
      &window, &QQuickWindow::frameSwapped, &window,
      [state = state_, w = &window] {
        if (!state->synced.load() || state->told.exchange(true)) return;
        QMetaObject::invokeMethod(
            w,
            [weak = std::weak_ptr(state)] {
              if (auto st = weak.lock()) st->shown.setValue();
            },
            Qt::QueuedConnection);
      },
      Qt::DirectConnection);
  session_ = container.listen(
      gatewaySessionProvider,
      [weak = std::weak_ptr(state_), w = &window](const GatewaySessionState*,
                                                  const GatewaySessionState& next) {
        auto st = weak.lock();
        if (!st || !next.ready || st->armed.exchange(true)) return;
        // The page that replaced the loading one may be drawn by a frame already asked for; one
        // is asked for either way.
        w->update();
      },
      true);
}

UsableScreenWatch::~UsableScreenWatch() {
  session_.cancel();
  QObject::disconnect(state_->sync);
  QObject::disconnect(state_->swap);
}

async::Future<void> UsableScreenWatch::shown() const { return state_->shown.future(); }

async::Future<void> usableOrLate(async::Future<void> firstFrame, async::Future<void> usable,
                                 std::chrono::milliseconds wait) {
  struct Race {
    async::Promise<void> done;
    async::Timer late;
  };
  auto race = std::make_shared<Race>();
  usable.onDone([race](const async::Future<void>& shown) {
    race->late.cancel();
    if (shown.hasError())
      race->done.setError(shown.error());
    else
      race->done.setValue();
  });
  firstFrame.onDone([race, wait](const async::Future<void>&) {
    if (race->done.isCompleted()) return;
    race->late = async::Scheduler::require().timer(wait, [weak = std::weak_ptr(race)] {
      if (auto r = weak.lock()) r->done.setValue();
    });
  });
  return race->done.future();
}

}  // namespace tw
