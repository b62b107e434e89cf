// Enumerations whose wire names are the proxy core's own configuration words.
#pragma once

#include <string_view>

#include "record/enum_meta.h"

namespace tw {

TW_ENUM(Mode, rule, global, direct);
TW_ENUM(LogLevel, debug, info, warning, error, silent);
TW_ENUM(TunStack, gvisor, system, mixed, mips);
TW_ENUM(FindProcessMode, always, off);
TW_ENUM(InterfaceNameMode, clear, follow, custom);

TW_ENUM(ExternalControllerStatus, close, open);
TW_ENUM_WIRE(ExternalControllerStatus, "", "127.0.0.1:9090");
// The controller address the core listens on; empty when it is off.
inline std::string_view controllerAddress(ExternalControllerStatus s) {
  return Enum<ExternalControllerStatus>::wire(s);
}

TW_ENUM(DnsMode, normal, fakeIp, redirHost, hosts);
TW_ENUM_WIRE(DnsMode, "normal", "fake-ip", "redir-host", "hosts");
TW_ENUM(DnsCacheAlgorithm, lru, arc);
TW_ENUM(FakeIpFilterMode, blacklist, whitelist, rule);

TW_ENUM(IpVersion, dual, ipv4, ipv6, ipv4Prefer, ipv6Prefer);
TW_ENUM_WIRE(IpVersion, "dual", "ipv4", "ipv6", "ipv4-prefer", "ipv6-prefer");
inline std::string_view ipVersionValue(IpVersion v) { return Enum<IpVersion>::wire(v); }

}  // namespace tw
