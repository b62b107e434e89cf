// The hot-key backend of Wayland sessions: the desktop's global-shortcuts portal.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "hotkey_types.h"

namespace quor::hotkeys {

// A Wayland session lets no client grab keys for itself (X11 grabs through Xwayland only see
// keys typed into Xwayland windows), so there the portal binds them.
bool isWaylandSession(const char* sessionType, const char* waylandDisplay);
bool isWaylandSession();

// Whether keys go to the portal: by the platform the application's windows run on ("wayland",
// or "xcb" for X11 and Xwayland, where grabs work), and by the session only when no such
// platform is known (no GUI application, or an off-screen one).
bool usesPortal(const std::string& platformName, const char* sessionType,
                const char* waylandDisplay);
bool usesPortal();

// The portal's trigger text for a spec ("CTRL+ALT+s"), or the reason it has none.
struct Trigger {
  std::optional<std::string> text;
  std::string failure;
};
Trigger portalTrigger(const Spec& spec);

// Binds every set through one portal session on the session bus (or the bus at `address`).
// The desktop may ask the user first; a set the user or the desktop refuses comes back as one
// failure per key, and so does every key when the desktop has no such portal.
std::unique_ptr<Backend> makePortalBackend(const std::string& address = {});

}  // namespace quor::hotkeys
