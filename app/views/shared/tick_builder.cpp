/*
 * Counts ticks through an ActivePolling whose callback raises the counter. The poller is made when
 * the QML component completes, so a period or page state set earlier is only stored and picked up
 * then; later changes are forwarded to it. The application state is forwarded as well, and can
 * raise a tick of its own.
 */
#include "views/shared/tick_builder.h"

#include <QGuiApplication>

namespace tw::widgets {

TickBuilder::TickBuilder(QObject* parent) : QObject(parent) {
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    connect(app, &QGuiApplication::applicationStateChanged, this,
            &TickBuilder::setApplicationState);
  }
}

TickBuilder::~TickBuilder() = default;

void TickBuilder::ensurePolling() {
  if (polling_) return;
  // Without a scheduler polling_ stays null: the setters still store their values, but tick stays
  // where it is.
  async::Scheduler* scheduler = async::Scheduler::current();
  if (!scheduler) {
    qWarning("TickBuilder: this thread has no scheduler, so the text will not refresh");
    return;
  }
  polling_ = std::make_unique<ActivePolling>(
      *scheduler,
      [this](const ActivePolling::IsCurrent&) {
        raise();
        return async::makeReadyFuture();
      },
      ActivePolling::Options{async::Duration(period_), false, "_TickBuilderState"});
  polling_->setPageActive(pageActive_);
}

void TickBuilder::componentComplete() {
  ensurePolling();
  if (!polling_) return;
  // Polling starts after the first frame.
  std::weak_ptr<char> alive = life_;
  // The posted task can run after this object is gone. life_ dies with the object, so the expired
  // check has to come before polling_ is read.
  async::Scheduler::require().post([this, alive] {
    if (alive.expired() || !polling_) return;
    polling_->setShown(true);
    emit pollingChanged();
  });
}

void TickBuilder::setPeriod(int ms) {
  if (ms == period_) return;
  period_ = ms;
  if (polling_) polling_->setInterval(async::Duration(ms));
  emit periodChanged();
}

void TickBuilder::setPageActive(bool active) {
  if (active == pageActive_) return;
  pageActive_ = active;
  if (polling_) polling_->setPageActive(active);
  emit pageActiveChanged();
  emit pollingChanged();
}

void TickBuilder::setApplicationState(Qt::ApplicationState state) {
  if (!polling_) return;
  // Read before the update, so only a change from unable to able to poll raises the extra tick; a
  // repeated active state adds none.
  const bool before = polling_->canPoll();
  polling_->setAppResumed(state == Qt::ApplicationActive);
  // Fresh as soon as the window is active again; the chain itself waits one period.
  if (!before && polling_->canPoll()) raise();
  emit pollingChanged();
}

void TickBuilder::raise() {
  ++tick_;
  emit tickChanged();
}

}  // namespace tw::widgets

#include "moc_tick_builder.cpp"
