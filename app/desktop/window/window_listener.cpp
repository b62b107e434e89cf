#include "desktop/window/window_listener.h"

namespace tw {

void deliverWindowEvent(WindowListener& l, WindowEvent event) {
  switch (event) {
    case WindowEvent::close:
      l.onWindowClose();
      return;
    case WindowEvent::focus:
      l.onWindowFocus();
      return;
    case WindowEvent::blur:
      l.onWindowBlur();
      return;
    case WindowEvent::show:
      l.onWindowShow();
      return;
    case WindowEvent::hide:
      l.onWindowHide();
      return;
    case WindowEvent::maximize:
      l.onWindowMaximize();
      return;
    case WindowEvent::unmaximize:
      l.onWindowUnmaximize();
      return;
    case WindowEvent::minimize:
      l.onWindowMinimize();
      return;
    case WindowEvent::restore:
      l.onWindowRestore();
      return;
    case WindowEvent::geometryChanged:
      l.onWindowGeometryChanged();
      return;
    case WindowEvent::enterFullScreen:
      l.onWindowEnterFullScreen();
      return;
    case WindowEvent::leaveFullScreen:
      l.onWindowLeaveFullScreen();
      return;
    case WindowEvent::shouldTerminate:
      l.onWindowShouldTerminate();
      return;
    case WindowEvent::activate:
      l.onWindowActivate();
      return;
  }
}

}  // namespace tw
