// ProfileTun: the values of a TUN override (global or per profile), kept as stored, unclamped.
#pragma once

#include <string>
#include <vector>

#include "record/key_set.h"
#include "record/record.h"

namespace tw {

// Paths are the "tun" keys each value covers; override maps follow this order.
TW_ENUM(TunOverrideKey, mtu, congestionController, strictRoute, routeAddress, routeExcludeAddress,
        dnsHijack, udpTimeout, disableIcmpForwarding, gso, includeInterface, excludeInterface,
        includeUid, excludeUid, excludeSrcPort, excludeDstPort);
TW_ENUM_WIRE(TunOverrideKey, "mtu", "congestion-controller", "strict-route", "route-address",
             "route-exclude-address", "dns-hijack", "udp-timeout", "disable-icmp-forwarding", "gso",
             "include-interface", "exclude-interface", "include-uid", "exclude-uid",
             "exclude-src-port", "exclude-dst-port");

using TunOverrideKeys = KeySet<TunOverrideKey>;

struct ProfileTun {
  int mtu = 9000;
  std::string congestionController = "cubic";
  bool strictRoute = false;
  std::vector<std::string> routeAddress;
  std::vector<std::string> routeExcludeAddress;
  std::vector<std::string> dnsHijack{"any:53"};
  int udpTimeout = 300;
  bool disableIcmpForwarding = false;
  bool gso = false;
  std::vector<std::string> includeInterface;
  std::vector<std::string> excludeInterface;
  std::vector<int64_t> includeUid;
  std::vector<int64_t> excludeUid;
  std::vector<int64_t> excludeSrcPort;
  std::vector<int64_t> excludeDstPort;

  TW_RECORD_SPECIAL_MEMBERS(ProfileTun);

  static constexpr std::string_view recordName = "ProfileTun";
  template <class Self = ProfileTun>
  static const auto& fields() {
    using setting::Choice, setting::List, setting::Number, setting::Toggle;
    // Strict route, GSO and the interface, user and port lists carry no row: no page offers
    // them, though a stored key still takes effect.
    static const auto table = std::make_tuple(
        field("mtu", &Self::mtu).setting(Number{"MTU", 1280, 65535, 10}),
        field("congestion-controller", &Self::congestionController)
            .setting(Choice{.label = "congestionController",
                            .options = {"cubic", "reno", "bbr", "bbr3"},
                            .description = "congestionControllerDesc"}),
        field("strict-route", &Self::strictRoute),
        field("route-address", &Self::routeAddress)
            .setting(List{.label = "routeAddress", .maxLength = 64, .check = SettingCheck::cidr}),
        field("route-exclude-address", &Self::routeExcludeAddress)
            .setting(
                List{.label = "routeExcludeAddress", .maxLength = 64, .check = SettingCheck::cidr}),
        field("dns-hijack", &Self::dnsHijack)
            .setting(
                List{.label = "dnsHijacking", .maxLength = 255, .description = "dnsHijackDesc"}),
        field("udp-timeout", &Self::udpTimeout)
            .setting(Number{"udpTimeout", 1, 2147483647, 10, "udpTimeoutDesc"}),
        field("disable-icmp-forwarding", &Self::disableIcmpForwarding)
            .setting(Toggle{.label = "disableIcmpForwarding",
                            .description = "disableIcmpForwardingDesc"}),
        field("gso", &Self::gso), field("include-interface", &Self::includeInterface),
        field("exclude-interface", &Self::excludeInterface),
        field("include-uid", &Self::includeUid), field("exclude-uid", &Self::excludeUid),
        field("exclude-src-port", &Self::excludeSrcPort),
        field("exclude-dst-port", &Self::excludeDstPort));
    return table;
  }

  // Damaged values dropped under "tun override".
  static ProfileTun safeFromJson(const Json& json);

  // The chosen values in key order; chosen empty lists and texts are left out.
  Json overrideJson(const TunOverrideKeys& chosen) const;
};
TW_EXTERN_RECORD_CODEC(ProfileTun);

// Unknown entries are skipped; each key is taken once, at its first occurrence.
inline TunOverrideKeys tunOverrideKeysFromJson(const Json& list) {
  return TunOverrideKeys::fromJsonList(list);
}

}  // namespace tw
