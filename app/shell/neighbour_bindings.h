// The action ports and holders this build binds to real code beyond the desktop adapters: scripts
// through the native library's engine, and the gateway session's neighbours.
#pragma once

#include <memory>
#include <vector>

namespace tw {

class AppPath;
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

}  // namespace tw
