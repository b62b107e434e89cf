#pragma once
// The one entry point the host program calls once its event loop and main window exist.

#include <QString>

class QQuickView;
namespace tw::channels {
class Messenger;
}

#if defined(TW_APP_LIBRARY)
#define TW_APP_EXPORT __attribute__((visibility("default")))
#else
#define TW_APP_EXPORT
#endif

namespace tarnwick {

struct HostContext {
  QQuickView* view = nullptr;  // created hidden by the host; the App decides when to show it
  QString dataDir;             // where the client keeps its data
  // The host's plug-ins ("tray", "wifi_ssid", "window") answer on this; null without a host.
  tw::channels::Messenger* messenger = nullptr;
};

// Puts the root view into the host's window. Returns false when the root failed to load.
TW_APP_EXPORT bool appMain(HostContext& host);
// SIGTERM or the host's quit request: runs the App's exit sequence, which ends the process.
TW_APP_EXPORT void appRequestExit();
// The display server went away and the host is ending the process at once: saves what the exit
// sequence would have saved. Main thread only.
TW_APP_EXPORT void appDisplayLost();
// After the event loop returned: destroys the run in reverse order of creation.
TW_APP_EXPORT void appShutdown();

}  // namespace tarnwick
