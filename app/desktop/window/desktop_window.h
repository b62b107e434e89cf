// DesktopWindow: the operations on the desktop's main window that the window controller and manager
// use.
#pragma once

#include <optional>

#include "desktop/window/window_effect.h"
#include "desktop/window/window_geometry.h"
#include "desktop/window/window_listener.h"
#include "models/app/app_state.h"
#include "platform/async/future.h"

namespace tw {

// Holds no window state of its own: every question is asked of the window each time. Every
// operation completes when the window has done it; a failure reaches the caller unchanged.
// Nothing is ever done before ensureInitialized has bound the window. UI thread only.
class DesktopWindow {
 public:
  virtual ~DesktopWindow() = default;

  virtual async::Future<void> ensureInitialized() = 0;
  virtual async::Future<void> setTitleBarStyle(TitleBarStyle style) = 0;
  // Only what is given changes; the other half of the geometry stays.
  virtual async::Future<void> setBounds(std::optional<WindowPoint> position,
                                        std::optional<WindowSize> size) = 0;
  virtual async::Future<void> setMinimumSize(WindowSize size) = 0;
  // From true on, a close request becomes the close event and the window stays open.
  virtual async::Future<void> setPreventClose(bool value) = 0;
  virtual async::Future<void> show() = 0;
  virtual async::Future<void> focus() = 0;
  virtual async::Future<void> hide() = 0;
  virtual async::Future<void> close() = 0;
  virtual async::Future<void> maximize() = 0;
  virtual async::Future<void> unmaximize() = 0;
  virtual async::Future<void> setFullScreen(bool value) = 0;
  // Moves the window with the pointer; called while a button is held down.
  virtual async::Future<void> startDragging() = 0;
  // true: the application leaves the dock or taskbar; false brings it back.
  virtual async::Future<void> setSkipTaskbar(bool value) = 0;

  virtual async::Future<bool> isVisible() = 0;
  virtual async::Future<bool> isMaximized() = 0;
  virtual async::Future<bool> isMinimized() = 0;
  virtual async::Future<bool> isFullScreen() = 0;
  virtual async::Future<bool> isAlwaysOnTop() = 0;
  virtual async::Future<WindowRect> getBounds() = 0;

  virtual async::Future<bool> isEffectSupported(WindowEffect effect) = 0;
  // Without a tint: the effect's own colour, lighter or darker by the brightness.
  virtual async::Future<void> setEffect(WindowEffect effect, Brightness brightness) = 0;
  // Centres the window on the display under the pointer.
  virtual async::Future<void> setAlignmentCenter() = 0;

  // The primary display's visible size (its full size when the desktop knows no visible area).
  virtual async::Future<WindowSize> primaryDisplaySize() = 0;

  // Not owned; a listener removes itself before it goes. Removing an unknown one does nothing.
  virtual void addListener(WindowListener* listener) = 0;
  virtual void removeListener(WindowListener* listener) = 0;
};

}  // namespace tw
