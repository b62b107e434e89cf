// QtDesktopWindow: the desktop window over the runner's own QWindow, in the same process.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWindow>

#include "desktop/window/desktop_window.h"
#include "desktop/window/window_listeners.h"
#include "platform/async/timer.h"

namespace tw {

class Window;

// Turns the window's state changes into the listener callbacks: shown and hidden, focus,
// maximized, minimized and full screen with their reversals, a close request while closing
// is prevented, and a geometry change 150 ms after the last move or resize. Operations on a
// window that is gone fail with std::runtime_error. UI thread only, with its scheduler current.
//
// On this desktop there is no compositor interface for background effects and no dock: only
// `none` is a supported effect, and the taskbar entry follows the window's visibility by
// itself, so setSkipTaskbar changes nothing (see its definition). The title bar stays the
// system's.
class QtDesktopWindow final : public QObject, public DesktopWindow {
 public:
  static constexpr async::Duration kGeometrySettle{150};

  explicit QtDesktopWindow(QWindow* window);
  ~QtDesktopWindow() override;

  async::Future<void> ensureInitialized() override;
  async::Future<void> setTitleBarStyle(TitleBarStyle style) override;
  async::Future<void> setBounds(std::optional<WindowPoint> position,
                                std::optional<WindowSize> size) override;
  async::Future<void> setMinimumSize(WindowSize size) override;
  async::Future<void> setPreventClose(bool value) override;
  async::Future<void> show() override;
  async::Future<void> focus() override;
  async::Future<void> hide() override;
  async::Future<void> close() override;
  async::Future<void> maximize() override;
  async::Future<void> unmaximize() override;
  async::Future<void> setFullScreen(bool value) override;
  async::Future<void> startDragging() override;
  async::Future<void> setSkipTaskbar(bool value) override;

  async::Future<bool> isVisible() override;
  async::Future<bool> isMaximized() override;
  async::Future<bool> isMinimized() override;
  async::Future<bool> isFullScreen() override;
  async::Future<bool> isAlwaysOnTop() override;
  async::Future<WindowRect> getBounds() override;

  async::Future<bool> isEffectSupported(WindowEffect effect) override;
  async::Future<void> setEffect(WindowEffect effect, Brightness brightness) override;
  async::Future<void> setAlignmentCenter() override;
  async::Future<WindowSize> primaryDisplaySize() override;

  void addListener(WindowListener* listener) override { listeners_.add(listener); }
  void removeListener(WindowListener* listener) override { listeners_.remove(listener); }

  bool preventsClose() const { return preventClose_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void onStatesChanged(Qt::WindowStates states);
  void onGeometryMoved();
  void setState(Qt::WindowState state, bool on);

  QPointer<QWindow> window_;
  WindowListeners listeners_;
  Qt::WindowStates lastStates_;
  async::Timer geometryTimer_;
  bool preventClose_ = false;
};

}  // namespace tw
