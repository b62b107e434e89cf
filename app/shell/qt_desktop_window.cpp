/*
 * Wraps a QWindow it does not own behind the asynchronous window interface. Commands act on the
 * window at once and hand back a future that is already settled: ready, or failed when the window
 * is gone. In the other direction, Qt signals and an event filter feed one listener list: state
 * changes arrive as differences against the last known flags, and moves and resizes are gathered
 * by a restartable timer. The window is held through a QPointer, so it may be destroyed first;
 * public operations on it check for null before they touch it.
 */
#include "shell/qt_desktop_window.h"

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <stdexcept>
#include <string>

#include "desktop/window/window.h"
#include "platform/async/scheduler.h"

namespace tw {

namespace {

template <class T = void>
async::Future<T> windowGone() {
  return async::makeFailedFuture<T>(std::runtime_error("the main window is gone"));
}

async::Future<void> done() { return async::makeReadyFuture(); }

// Pairs the screen's full size with the area left after panels and docks; that area's origin can
// be nonzero, for example on a second monitor.
DisplayInfo screenDisplayOf(const QScreen& screen) {
  const QRect visible = screen.availableGeometry();
  return {{double(screen.size().width()), double(screen.size().height())},
          WindowPoint{double(visible.x()), double(visible.y())},
          WindowSize{double(visible.width()), double(visible.height())}};
}

}  // namespace

// A null window is accepted: nothing is connected, and operations on the window then fail as they
// do after its destruction.
QtDesktopWindow::QtDesktopWindow(QWindow* window) : window_(window) {
  if (!window) return;
  // Seeds the baseline, so a window that is already maximized does not report maximize on its
  // first unrelated change.
  lastStates_ = window->windowStates();
  window->installEventFilter(this);
  // The signal carries a single state, while windowStates() gives the full set of flags the
  // comparison needs.
  connect(window, &QWindow::windowStateChanged, this, [this] {
    if (window_) onStatesChanged(window_->windowStates());
  });
  connect(window, &QWindow::visibleChanged, this, [this](bool visible) {
    listeners_.dispatch(visible ? WindowEvent::show : WindowEvent::hide);
  });
  connect(window, &QWindow::activeChanged, this, [this] {
    if (window_) listeners_.dispatch(window_->isActive() ? WindowEvent::focus : WindowEvent::blur);
  });
  // One diagonal move or corner resize can raise several of these signals; they share the timer
  // and end in one report.
  for (auto signal :
       {&QWindow::xChanged, &QWindow::yChanged, &QWindow::widthChanged, &QWindow::heightChanged})
    connect(window, signal, this, [this] { onGeometryMoved(); });
}

// The pending report captures this object, so it is cancelled first; the filter comes off only if
// the window still exists.
QtDesktopWindow::~QtDesktopWindow() {
  geometryTimer_.cancel();
  if (window_) window_->removeEventFilter(this);
}

bool QtDesktopWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && event->type() == QEvent::Close && preventClose_) {
    // The application decides: it hides the window or runs the exit sequence.
    event->ignore();
    listeners_.dispatch(WindowEvent::close);
    // Returning true keeps the event from the window's own handler, and the ignored event tells Qt
    // that the close was refused.
    return true;
  }
  return QObject::eventFilter(watched, event);
}

// Reports each flag that differs between the two sets. A maximized window that is minimized may go
// from {Maximized} to {Maximized, Minimized}: only minimize is sent, and the way back sends only
// restore.
void QtDesktopWindow::onStatesChanged(Qt::WindowStates states) {
  const Qt::WindowStates before = lastStates_;
  // Stored before the dispatches, so a listener that changes the state again is compared with the
  // current flags.
  lastStates_ = states;
  const auto left = [&](Qt::WindowState s) { return before.testFlag(s) && !states.testFlag(s); };
  const auto entered = [&](Qt::WindowState s) { return !before.testFlag(s) && states.testFlag(s); };
  // Leaving first, so a window that goes from maximized to full screen ends in the newer state.
  if (left(Qt::WindowMinimized)) listeners_.dispatch(WindowEvent::restore);
  if (left(Qt::WindowMaximized)) listeners_.dispatch(WindowEvent::unmaximize);
  if (left(Qt::WindowFullScreen)) listeners_.dispatch(WindowEvent::leaveFullScreen);
  if (entered(Qt::WindowMaximized)) listeners_.dispatch(WindowEvent::maximize);
  if (entered(Qt::WindowFullScreen)) listeners_.dispatch(WindowEvent::enterFullScreen);
  if (entered(Qt::WindowMinimized)) listeners_.dispatch(WindowEvent::minimize);
}

void QtDesktopWindow::onGeometryMoved() {
  // One report once the user stops, not one per step of a drag.
  geometryTimer_.cancel();
  // Each step replaces the timer: with steps at 0, 100 and 200 ms the single report comes at 350
  // ms.
  geometryTimer_ = async::Scheduler::require().timer(kGeometrySettle, [this] {
    // Emptied before the dispatch: a listener may move the window and arm a new timer, which
    // clearing afterwards would drop.
    geometryTimer_ = async::Timer();
    listeners_.dispatch(WindowEvent::geometryChanged);
  });
}

// Changes one flag and keeps the rest, so a maximized window put into full screen is still
// maximized when full screen ends. Callers have checked window_ already.
void QtDesktopWindow::setState(Qt::WindowState state, bool on) {
  Qt::WindowStates states = window_->windowStates();
  states.setFlag(state, on);
  window_->setWindowStates(states);
}

async::Future<void> QtDesktopWindow::ensureInitialized() { return window_ ? done() : windowGone(); }

// The system draws the title bar here; the client's own header is not used on this desktop.
async::Future<void> QtDesktopWindow::setTitleBarStyle(TitleBarStyle) {
  return window_ ? done() : windowGone();
}

async::Future<void> QtDesktopWindow::setBounds(std::optional<WindowPoint> position,
                                               std::optional<WindowSize> size) {
  if (!window_) return windowGone();
  // Either part may be absent and then stays as it is. Fractions are rounded, 799.6 to 800, since
  // QWindow takes whole pixels.
  if (size) window_->resize(qRound(size->width), qRound(size->height));
  if (position) window_->setPosition(qRound(position->x), qRound(position->y));
  return done();
}

async::Future<void> QtDesktopWindow::setMinimumSize(WindowSize size) {
  if (!window_) return windowGone();
  window_->setMinimumSize(QSize(qRound(size.width), qRound(size.height)));
  return done();
}

async::Future<void> QtDesktopWindow::setPreventClose(bool value) {
  if (!window_) return windowGone();
  preventClose_ = value;
  return done();
}

async::Future<void> QtDesktopWindow::show() {
  if (!window_) return windowGone();
  window_->show();
  return done();
}

async::Future<void> QtDesktopWindow::focus() {
  if (!window_) return windowGone();
  window_->raise();
  window_->requestActivate();
  return done();
}

async::Future<void> QtDesktopWindow::hide() {
  if (!window_) return windowGone();
  window_->hide();
  return done();
}

async::Future<void> QtDesktopWindow::close() {
  if (!window_) return windowGone();
  // While closing is prevented this comes back through the event filter as the close event.
  window_->close();
  return done();
}

async::Future<void> QtDesktopWindow::maximize() {
  if (!window_) return windowGone();
  setState(Qt::WindowMaximized, true);
  return done();
}

async::Future<void> QtDesktopWindow::unmaximize() {
  if (!window_) return windowGone();
  setState(Qt::WindowMaximized, false);
  return done();
}

async::Future<void> QtDesktopWindow::setFullScreen(bool value) {
  if (!window_) return windowGone();
  setState(Qt::WindowFullScreen, value);
  return done();
}

async::Future<void> QtDesktopWindow::startDragging() {
  if (!window_) return windowGone();
  if (!window_->startSystemMove())
    return async::makeFailedFuture<void>(
        std::runtime_error("the desktop does not let the window be moved"));
  return done();
}

// Linux desktops list a window in the taskbar only while it is mapped, so hiding the window
// already takes its entry away and showing it brings the entry back. The skip-taskbar hint
// (or Qt::Tool) would only hide the entry of a visible window, and changing the flags of a
// shown window re-creates it, which unmaps it for a moment; so nothing is changed here.
async::Future<void> QtDesktopWindow::setSkipTaskbar(bool) {
  return window_ ? done() : windowGone();
}

async::Future<bool> QtDesktopWindow::isVisible() {
  if (!window_) return windowGone<bool>();
  return async::makeReadyFuture(window_->isVisible());
}

async::Future<bool> QtDesktopWindow::isMaximized() {
  if (!window_) return windowGone<bool>();
  return async::makeReadyFuture(window_->windowStates().testFlag(Qt::WindowMaximized));
}

async::Future<bool> QtDesktopWindow::isMinimized() {
  if (!window_) return windowGone<bool>();
  return async::makeReadyFuture(window_->windowStates().testFlag(Qt::WindowMinimized));
}

async::Future<bool> QtDesktopWindow::isFullScreen() {
  if (!window_) return windowGone<bool>();
  return async::makeReadyFuture(window_->windowStates().testFlag(Qt::WindowFullScreen));
}

async::Future<bool> QtDesktopWindow::isAlwaysOnTop() {
  if (!window_) return windowGone<bool>();
  return async::makeReadyFuture(window_->flags().testFlag(Qt::WindowStaysOnTopHint));
}

async::Future<WindowRect> QtDesktopWindow::getBounds() {
  if (!window_) return windowGone<WindowRect>();
  const QRect g = window_->geometry();
  // Right and bottom are one past the last pixel: x 100 and width 800 give 900, where
  // QRect::right() would give 899.
  return async::makeReadyFuture(WindowRect{double(g.x()), double(g.y()), double(g.x() + g.width()),
                                           double(g.y() + g.height())});
}

// No compositor interface for background effects is used on this desktop.
async::Future<bool> QtDesktopWindow::isEffectSupported(WindowEffect effect) {
  if (!window_) return windowGone<bool>();
  return async::makeReadyFuture(effect == WindowEffect::none);
}

async::Future<void> QtDesktopWindow::setEffect(WindowEffect effect, Brightness) {
  if (!window_) return windowGone();
  if (effect != WindowEffect::none)
    return async::makeFailedFuture<void>(
        std::runtime_error("the window effect " + std::string(Enum<WindowEffect>::name(effect)) +
                           " is not supported on this desktop"));
  return done();
}

async::Future<void> QtDesktopWindow::setAlignmentCenter() {
  if (!window_) return windowGone();
  const QScreen* primary = QGuiApplication::primaryScreen();
  if (!primary)
    return async::makeFailedFuture<void>(std::runtime_error("no display to centre the window on"));
  std::vector<DisplayInfo> displays;
  for (const QScreen* screen : QGuiApplication::screens())
    displays.push_back(screenDisplayOf(*screen));
  const QPoint cursor = QCursor::pos();
  const WindowSize size{double(window_->width()), double(window_->height())};
  // The placement is worked out from the window's size, the displays and the cursor position; only
  // the position goes to setBounds, so the size stays.
  const WindowPoint at = calcWindowPosition(size, screenDisplayOf(*primary), displays,
                                            WindowPoint{double(cursor.x()), double(cursor.y())});
  return setBounds(at, std::nullopt);
}

// Needs no window, so it also works after the window is gone. The size leaves out space reserved
// by panels.
async::Future<WindowSize> QtDesktopWindow::primaryDisplaySize() {
  const QScreen* primary = QGuiApplication::primaryScreen();
  if (!primary)
    return async::makeFailedFuture<WindowSize>(std::runtime_error("no primary display"));
  const QSize visible = primary->availableSize();
  return async::makeReadyFuture(WindowSize{double(visible.width()), double(visible.height())});
}

}  // namespace tw
