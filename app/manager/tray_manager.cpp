#include "manager/tray_manager.h"

#include "base/common_print.h"
#include "base/compact_error.h"

namespace tw {

void reportTrayFailure(std::exception_ptr error) {
  commonPrint().log("Tray operation failed: " + compactError(error), LogLevel::error);
}

namespace {

void reportOn(const async::Future<void>& f) {
  f.onDone([](const async::Future<void>& done) {
    if (done.hasError()) reportTrayFailure(done.error());
  });
}

}  // namespace

TrayManager::TrayManager(tray::TrayClient& tray, Ports ports)
    : tray_(tray), ports_(std::move(ports)) {}

TrayManager::~TrayManager() { stop(); }

void TrayManager::start() {
  if (mounted_) return;
  mounted_ = true;
  trayListener_ = tray_.listen([this](tray::TrayEvent e) { onTrayEvent(e); });
  if (ports_.itemShown) ports_.itemShown(tray_.itemShown());
  for (const ChangeWatch& watch : ports_.updateTriggers)
    if (watch) subscriptions_.push_back(watch([this] { requestUpdate(); }));
  if (ports_.titleState && ports_.updateTitle)
    subscriptions_.push_back(ports_.titleState([this](const TrayTitleState& title) {
      // Beside the drain: the tray client orders the calls.
      reportOn(ports_.updateTitle(title));
    }));
}

void TrayManager::stop() {
  if (!mounted_) return;
  mounted_ = false;
  tray_.unlisten(trayListener_);
  for (auto& s : subscriptions_) s.cancel();
  subscriptions_.clear();
}

void TrayManager::requestUpdate() {
  if (draining_) {
    pending_ = true;
    return;
  }
  draining_ = true;
  drain();
}

void TrayManager::drain() {
  pending_ = false;
  if (!ports_.updateTray) {
    draining_ = false;
    return;
  }
  std::weak_ptr<char> alive = alive_;
  ports_.updateTray().onDone([this, alive](const async::Future<void>& done) {
    if (alive.expired()) return;
    if (done.hasError()) {
      draining_ = false;
      if (pending_ && mounted_) requestUpdate();
      reportTrayFailure(done.error());
      return;
    }
    // Any number of requests during one update cause exactly one more, reading the state then.
    if (pending_ && mounted_) {
      drain();
      return;
    }
    draining_ = false;
  });
}

void TrayManager::onTrayEvent(tray::TrayEvent event) {
  switch (event) {
    case tray::TrayEvent::iconActivated:
      if (ports_.showWindow) ports_.showWindow();
      break;
    case tray::TrayEvent::menuRequested:
      reportOn(tray_.openMenu());
      break;
    case tray::TrayEvent::menuItemSelected:
      break;  // the entry's handler has run already
    case tray::TrayEvent::shownChanged:
      if (ports_.itemShown) ports_.itemShown(tray_.itemShown());
      break;
  }
}

}  // namespace tw
