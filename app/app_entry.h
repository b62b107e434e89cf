#pragma once
// The one entry point the host program calls once its event loop and main window exist.

#include <QString>

class QQuickView;

#if defined(TW_APP_LIBRARY)
#define TW_APP_EXPORT __attribute__((visibility("default")))
#else
#define TW_APP_EXPORT
#endif

namespace tarnwick {

struct HostContext {
  QQuickView* view = nullptr;  // created hidden by the host; the App decides when to show it
  QString dataDir;             // where the client keeps its data
};

// Puts the root view into the host's window. Returns false when the root failed to load.
TW_APP_EXPORT bool appMain(HostContext& host);
// SIGTERM or the host's quit request: runs the App's exit sequence, which ends the process.
TW_APP_EXPORT void appRequestExit();

}  // namespace tarnwick
