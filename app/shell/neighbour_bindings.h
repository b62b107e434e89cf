// The action ports and holders this build binds to real code beyond the desktop adapters: scripts
// through the native library's engine, and the gateway session's neighbours.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/async/future.h"

namespace tw {

class AppPath;
class AppUpdater;
struct UpdatePrompt;
class Preferences;
struct ActionPorts;
namespace state {
class Container;
struct Override;
}  // namespace state

void bindScriptPorts(ActionPorts& ports, const AppPath& paths);
// The gateway profile downloads through the gateway session; other profiles as before.
void bindGatewayProfilePort(ActionPorts& ports, state::Container& container);
// The session's profile library, the dismissed notices in the preferences, the link opener and
// the gateway's service-check list and exit-address check for the route probes.
std::vector<state::Override> gatewayOverrides(std::shared_ptr<Preferences> preferences);

// The update check over the gateway client, the settings and the shell's dialogs.
struct UpdaterShell {
  std::function<async::Future<bool>(const UpdatePrompt&)> showPrompt;
  std::function<void(const std::string& title, const std::string& text)> showAlert;
};
std::unique_ptr<AppUpdater> makeAppUpdater(state::Container& container, UpdaterShell shell);

}  // namespace tw
