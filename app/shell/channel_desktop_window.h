// channelDesktopWindow: the App's desktop window over the host's "window" channel, for code that
// cannot see the client's namespace (window_channel).
#pragma once

#include <memory>

#include "desktop/window/desktop_window.h"

namespace tw {

namespace channels {
class Messenger;
}

// Answers screen questions from Qt's screens and cursor; the messenger must outlive it.
std::unique_ptr<DesktopWindow> channelDesktopWindow(channels::Messenger& messenger);

}  // namespace tw
