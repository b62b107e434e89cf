#include "desktop/proxy_commands.h"

#include "desktop/system_tool.h"

namespace tw::desktop {

namespace {
ProxyCommand ns(std::vector<std::string> args) {
  return ProxyCommand{kNetworkSetup, std::move(args), false};
}
ProxyCommand gs(std::string schema, std::string key, std::string value) {
  return ProxyCommand{
      "gsettings", {"set", std::move(schema), std::move(key), std::move(value)}, false};
}
}  // namespace

namespace MacosProxyCommands {

std::vector<std::string> parseNetworkServices(const std::string& output) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start <= output.size()) {
    auto end = output.find('\n', start);
    if (end == std::string::npos) end = output.size();
    std::string line = trimmed(std::string_view(output).substr(start, end - start));
    start = end + 1;
    if (line.empty() || line[0] == '*' || startsWith(line, "An asterisk ")) continue;
    out.push_back(std::move(line));
  }
  return out;
}

ProxyCommand buildProxyBypass(const std::string& service, const std::vector<std::string>& domains) {
  std::vector<std::string> args{"-setproxybypassdomains", service};
  if (domains.empty())
    args.push_back("Empty");
  else
    args.insert(args.end(), domains.begin(), domains.end());
  return ns(std::move(args));
}

std::vector<ProxyCommand> buildStart(const std::string& service, int port,
                                     const std::vector<std::string>& bypass) {
  const std::string p = std::to_string(port);
  return {ns({"-setwebproxy", service, kLoopbackAddress, p}),
          ns({"-setsecurewebproxy", service, kLoopbackAddress, p}),
          ns({"-setsocksfirewallproxy", service, kLoopbackAddress, p}),
          buildProxyBypass(service, bypass),
          ns({"-setwebproxystate", service, "on"}),
          ns({"-setsecurewebproxystate", service, "on"}),
          ns({"-setsocksfirewallproxystate", service, "on"})};
}

std::vector<ProxyCommand> buildStop(const std::string& service) {
  return {ns({"-setautoproxystate", service, "off"}), ns({"-setwebproxystate", service, "off"}),
          ns({"-setsecurewebproxystate", service, "off"}),
          ns({"-setsocksfirewallproxystate", service, "off"}), buildProxyBypass(service, {})};
}

}  // namespace MacosProxyCommands

namespace GnomeProxyCommands {

std::string stringArrayLiteral(const std::vector<std::string>& items) {
  std::string out = "[";
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i) out += ", ";
    out += '\'';
    for (char c : items[i]) {
      if (c == '\\' || c == '\'') out += '\\';
      out += c;
    }
    out += '\'';
  }
  return out + "]";
}

std::vector<ProxyCommand> buildStart(int port, const std::vector<std::string>& bypass) {
  const std::string p = std::to_string(port);
  // The mode goes last, so the desktop never points at a half-written configuration.
  return {gs("org.gnome.system.proxy.http", "host", kLoopbackAddress),
          gs("org.gnome.system.proxy.http", "port", p),
          gs("org.gnome.system.proxy.https", "host", kLoopbackAddress),
          gs("org.gnome.system.proxy.https", "port", p),
          gs("org.gnome.system.proxy.socks", "host", kLoopbackAddress),
          gs("org.gnome.system.proxy.socks", "port", p),
          gs("org.gnome.system.proxy", "ignore-hosts", stringArrayLiteral(bypass)),
          gs("org.gnome.system.proxy", "mode", "manual")};
}

std::vector<ProxyCommand> buildStop() { return {gs("org.gnome.system.proxy", "mode", "none")}; }

}  // namespace GnomeProxyCommands

std::string proxyEnvCommand(int port) {
  return "export all_proxy=http://127.0.0.1:" + std::to_string(port);
}

}  // namespace tw::desktop
