// WindowListener: the fourteen window events a listener may react to; each does nothing unless
// overridden.
#pragma once

#include "record/enum_meta.h"

namespace tw {

// In dispatch order; the wire names are the host's event names.
TW_ENUM(WindowEvent, close, focus, blur, show, hide, maximize, unmaximize, minimize, restore,
        geometryChanged, enterFullScreen, leaveFullScreen, shouldTerminate, activate);
TW_ENUM_WIRE(WindowEvent, "close", "focus", "blur", "show", "hide", "maximize", "unmaximize",
             "minimize", "restore", "geometry-changed", "enter-full-screen", "leave-full-screen",
             "should-terminate", "activate");

class WindowListener {
 public:
  virtual ~WindowListener() = default;

  virtual void onWindowClose() {}
  virtual void onWindowFocus() {}
  virtual void onWindowBlur() {}
  virtual void onWindowShow() {}
  virtual void onWindowHide() {}
  virtual void onWindowMaximize() {}
  virtual void onWindowUnmaximize() {}
  virtual void onWindowMinimize() {}
  virtual void onWindowRestore() {}
  virtual void onWindowGeometryChanged() {}
  virtual void onWindowEnterFullScreen() {}
  virtual void onWindowLeaveFullScreen() {}
  virtual void onWindowShouldTerminate() {}
  virtual void onWindowActivate() {}
};

// Calls the callback that belongs to the event.
void deliverWindowEvent(WindowListener& listener, WindowEvent event);

}  // namespace tw
