#include "plugins/window/channel_desktop_window.h"

#include "plugins/window/desktop_window_client.h"

namespace tw {

std::unique_ptr<DesktopWindow> channelDesktopWindow(channels::Messenger& messenger) {
  return std::make_unique<window::DesktopWindowClient>(
      messenger, std::make_shared<window::QtScreenGeometry>());
}

}  // namespace tw
