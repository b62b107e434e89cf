// ProxyCommand lines for the system proxy: networksetup on macOS, GNOME's gsettings on Linux.
#pragma once

#include <string>
#include <vector>

namespace tw::desktop {

struct ProxyCommand {
  std::string executable;
  std::vector<std::string> arguments;
  bool allowFailure = false;  // a failure of this command does not end the run
  bool operator==(const ProxyCommand&) const = default;
};

inline constexpr const char* kNetworkSetup = "/usr/sbin/networksetup";
inline constexpr const char* kLoopbackAddress = "127.0.0.1";

namespace MacosProxyCommands {
// Enabled services of `networksetup -listallnetworkservices`, in order.
std::vector<std::string> parseNetworkServices(const std::string& output);
std::vector<ProxyCommand> buildStart(const std::string& service, int port,
                                     const std::vector<std::string>& bypass);
std::vector<ProxyCommand> buildStop(const std::string& service);
ProxyCommand buildProxyBypass(const std::string& service, const std::vector<std::string>& domains);
}  // namespace MacosProxyCommands

namespace GnomeProxyCommands {
// The GVariant text of a string array; each element quoted, so a domain cannot end its string.
std::string stringArrayLiteral(const std::vector<std::string>& items);
std::vector<ProxyCommand> buildStart(int port, const std::vector<std::string>& bypass);
std::vector<ProxyCommand> buildStop();
}  // namespace GnomeProxyCommands

// "export all_proxy=http://127.0.0.1:<port>" for the clipboard.
std::string proxyEnvCommand(int port);

}  // namespace tw::desktop
