// Tun: the TUN device settings of the global patch, with the MTU clamp and the VPN route list.
#pragma once

#include <string>
#include <vector>

#include "enum/core_enums.h"
#include "record/record.h"
#include "platform/async/future.h"

namespace tw {

// 0 or less gives 9000, 1..1279 gives 1280, above 65535 gives 65535.
int mtuFromJson(int64_t mtu);

// The private blocks appended to the excluded routes when private routes bypass the device.
const std::vector<std::string>& privateRouteBlocks();

struct Tun {
  bool enable = false;
  std::string device = "Tarnwick";
  TunStack stack = TunStack::mips;
  std::vector<std::string> routeAddress;
  int mtu = 9000;
  std::string congestionController = "cubic";
  std::vector<std::string> routeExcludeAddress;

  TW_RECORD_SPECIAL_MEMBERS(Tun);

  static constexpr std::string_view recordName = "Tun";
  template <class Self = Tun>
  static const auto& fields() {
    // The switch and the stack are the network page's rows; the rest is set elsewhere.
    static const auto table = std::make_tuple(
        field("enable", &Self::enable).setting(setting::Toggle{"tun"}),
        field("device", &Self::device),
        field("stack", &Self::stack).setting(setting::Choice{"stackMode"}),
        field("route-address", &Self::routeAddress),
        field("mtu", &Self::mtu).readWith([](const Json& j) {
          return mtuFromJson(readValue<int64_t>(j));
        }),
        field("congestion-controller", &Self::congestionController).readWith([](const Json& j) {
          auto s = readValue<std::string>(j);
          return s.empty() ? std::string("cubic") : s;
        }),
        field("route-exclude-address", &Self::routeExcludeAddress));
    return table;
  }

  // The "tun" object of the patch, or null: damaged values dropped under "tun config".
  static Tun safeFromJson(const Json& json);

  // "enable", "device", "stack", then "auto-route" true: the part every core configuration gets.
  Json coreJson() const;
  // routeExcludeAddress, then the private blocks when `bypassPrivateRoute`.
  std::vector<std::string> excludedRoutes(bool bypassPrivateRoute) const;
  // routeAddress minus the excluded routes, on a worker; empty at once when both are empty.
  async::Future<std::vector<std::string>> vpnRouteAddress(bool bypassPrivateRoute) const;
};
TW_EXTERN_RECORD_CODEC(Tun);

}  // namespace tw
