#include "plugins/window/window_controller.h"

#include <QEvent>

#include "platform/channels/method_error.h"

namespace tw::window {

WindowController::WindowController(EffectBackend& effects, async::Scheduler& scheduler)
    : effects_(effects), scheduler_(scheduler) {}

WindowController::~WindowController() {
  geometrySettle_.cancel();
  if (window_) window_->removeEventFilter(this);
}

void WindowController::ensureInitialized(QWindow* window) {
  if (!window || window == window_) return;
  if (window_) {
    window_->removeEventFilter(this);
    for (auto& c : connections_) disconnect(c);
  }
  window_ = window;
  lastStates_ = window->windowStates();
  window->installEventFilter(this);
  connections_[0] = connect(window, &QWindow::windowStateChanged, this,
                            [this] { onStatesChanged(window_->windowStates()); });
  connections_[1] = connect(window, &QWindow::activeChanged, this,
                            [this] { emitEvent(window_->isActive() ? "focus" : "blur"); });
  int i = 2;
  for (auto signal :
       {&QWindow::xChanged, &QWindow::yChanged, &QWindow::widthChanged, &QWindow::heightChanged})
    connections_[i++] = connect(window, signal, this, [this] { scheduleGeometryChanged(); });
  connections_[6] = connect(window, &QObject::destroyed, this, [this] { window_ = nullptr; });
}

QWindow& WindowController::requireWindow() const {
  if (!window_) throw channels::MethodError("not_initialized", "ensureInitialized has not run");
  return *window_;
}

void WindowController::emitEvent(const char* name) {
  if (onEvent) onEvent(name);
}

bool WindowController::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && event->type() == QEvent::Close) {
    emitEvent("close");
    if (preventClose) {
      // The library decides: it hides the window or ends the process.
      event->ignore();
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

void WindowController::onStatesChanged(Qt::WindowStates states) {
  const Qt::WindowStates before = lastStates_;
  lastStates_ = states;
  const auto left = [&](Qt::WindowState s) { return before.testFlag(s) && !states.testFlag(s); };
  const auto entered = [&](Qt::WindowState s) { return !before.testFlag(s) && states.testFlag(s); };
  if (left(Qt::WindowMinimized)) {
    emitEvent("restore");
    if (onBecameVisible) onBecameVisible();
  }
  // The zoom state is compared with the last one seen, so the two never repeat.
  if (left(Qt::WindowMaximized)) emitEvent("unmaximize");
  if (left(Qt::WindowFullScreen)) emitEvent("leave-full-screen");
  if (entered(Qt::WindowMaximized)) emitEvent("maximize");
  if (entered(Qt::WindowFullScreen)) emitEvent("enter-full-screen");
  if (entered(Qt::WindowMinimized)) emitEvent("minimize");
}

void WindowController::scheduleGeometryChanged() {
  // One event once a burst of moves and resizes has been still for the settle time.
  geometrySettle_.cancel();
  QPointer<WindowController> self(this);
  geometrySettle_ = scheduler_.timer(kGeometrySettle, [self] {
    if (!self) return;
    self->geometrySettle_ = async::Timer();
    self->emitEvent("geometry-changed");
  });
}

void WindowController::show(bool inactive) {
  QWindow& w = requireWindow();
  const bool wasVisible = w.isVisible();
  if (inactive) {
    // Forward without asking for the focus; changing the window's flags would map it anew.
    w.show();
    w.raise();
  } else {
    w.show();
    w.raise();
    w.requestActivate();
  }
  if (!wasVisible && w.isVisible()) {
    emitEvent("show");
    if (onBecameVisible) onBecameVisible();
  }
}

void WindowController::hide() {
  QWindow& w = requireWindow();
  const bool wasVisible = w.isVisible();
  w.hide();
  if (wasVisible && !w.isVisible()) emitEvent("hide");
}

channels::Value WindowController::getBounds() const {
  const QRect g = requireWindow().geometry();
  return channels::Map{{"x", double(g.x())},
                       {"y", double(g.y())},
                       {"width", double(g.width())},
                       {"height", double(g.height())}};
}

void WindowController::setBounds(std::optional<double> x, std::optional<double> y,
                                 std::optional<double> width, std::optional<double> height) {
  QWindow& w = requireWindow();
  QRect g = w.geometry();
  // Qt's origin is the top-left corner already, so a new size keeps the top edge by itself.
  if (width && height) g.setSize(QSize(qRound(*width), qRound(*height)));
  if (x && y) g.moveTopLeft(QPoint(qRound(*x), qRound(*y)));
  if (g != w.geometry()) w.setGeometry(g);
}

void WindowController::setTitleBarStyle(const std::string& style, bool windowButtonVisibility) {
  QWindow& w = requireWindow();
  style_.titleBarHidden = style == "hidden";
  style_.windowButtonVisibility = windowButtonVisibility;
  applyTitleBar(w, style_);
  effects_.apply(w, style_);
}

void WindowController::setEffect(WindowEffectKind effect, std::optional<std::uint32_t> tint,
                                 std::optional<EffectBrightness> brightness) {
  QWindow& w = requireWindow();
  style_.effect = effect;
  style_.effectTint = tint;
  style_.effectBrightness = brightness;
  applyTitleBar(w, style_);
  effects_.apply(w, style_);
}

void WindowController::startDragging() {
  QWindow& w = requireWindow();
  // Queued like a drag from the current event; a desktop that refuses it leaves the window.
  QPointer<QWindow> target(&w);
  scheduler_.post([target] {
    if (target) target->startSystemMove();
  });
}

}  // namespace tw::window
