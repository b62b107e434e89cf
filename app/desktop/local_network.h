// Local network: the address the dashboard shows (the first address of the most likely local
// interface).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/async/future.h"

namespace tw::desktop {

struct InterfaceAddress {
  std::string text;
  bool ipv4 = false;
};

struct NetworkInterfaceInfo {
  std::string name;
  std::vector<InterfaceAddress> addresses;
  // Name (lower-cased) holds "wlan" or "wi-fi", is en0 or eth0, or starts with "wl" (Linux
  // predictable names of wireless links, such as wlp2s0).
  bool isWifi() const;
  bool includesIPv4() const;
};

// Replaceable for tests; the default reads the system's interfaces.
using InterfaceLister = std::function<std::vector<NetworkInterfaceInfo>(bool includeLoopback)>;
std::vector<NetworkInterfaceInfo> systemNetworkInterfaces(bool includeLoopback = false);

// Wi-Fi-like first, then those with IPv4; the first with an address, IPv4 first; "" when none.
std::string pickLocalAddress(std::vector<NetworkInterfaceInfo> interfaces);
async::Future<std::string> getLocalIpAddress(
    const InterfaceLister& lister = systemNetworkInterfaces);

}  // namespace tw::desktop
