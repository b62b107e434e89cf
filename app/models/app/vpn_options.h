// VpnOptions: the options of the system VPN service while the proxy listens.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "models/app/network_props.h"

namespace tw {

struct VpnOptions {
  bool enable = false;
  int64_t port = 0;
  bool ipv6 = false;
  bool dnsHijacking = false;
  AccessControlProps accessControlProps;
  bool allowBypass = false;
  bool systemProxy = false;
  std::vector<std::string> bypassDomain;
  std::string stack;
  std::vector<std::string> routeAddress;
  int64_t mtu = 0;
  std::string congestionController;

  bool operator==(const VpnOptions&) const = default;
  static constexpr std::string_view recordName = "VpnOptions";
  template <class Self = VpnOptions>
  static const auto& fields() {
    using V = Self;
    static const auto table = std::make_tuple(
        field("enable", &V::enable), field("port", &V::port), field("ipv6", &V::ipv6),
        field("dnsHijacking", &V::dnsHijacking),
        field("accessControlProps", &V::accessControlProps), field("allowBypass", &V::allowBypass),
        field("systemProxy", &V::systemProxy), field("bypassDomain", &V::bypassDomain),
        field("stack", &V::stack), field("routeAddress", &V::routeAddress), field("mtu", &V::mtu),
        field("congestionController", &V::congestionController));
    return table;
  }
};

}  // namespace tw
