// The action ports this build binds to real code beyond the desktop adapters: scripts through
// the native library's engine, and the gateway profile while the gateway session is not built.
#pragma once

namespace tw {

class AppPath;
struct ActionPorts;

void bindScriptPorts(ActionPorts& ports, const AppPath& paths);
void bindGatewayProfilePort(ActionPorts& ports);

}  // namespace tw
