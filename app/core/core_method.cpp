/*
 * Maps core methods to their names in frames and back. The enum value is the index into one table,
 * and the reverse map is built from that same table on first use, so both directions agree.
 */
#include "core_method.h"

#include <unordered_map>

namespace tw::core {
namespace {

// The order must follow the CoreMethod enumerators: "getIsInit" at index 2 names the method with
// value 2. Swapping two names still compiles but sends the wrong method, and a name left out
// leaves an empty one at the end.
constexpr std::array<std::string_view, kCoreMethodCount> kNames = {
    "message",
    "initClash",
    "getIsInit",
    "forceGc",
    "shutdown",
    "validateConfig",
    "decryptConfig",
    "validateProxies",
    "validateFilters",
    "convertProxies",
    "encodeShareLinks",
    "decodeShareLinks",
    "updateConfig",
    "getConfig",
    "getProfileBase",
    "getProfileOutbounds",
    "getProxyDefinition",
    "buildProfile",
    "dumpRuleSet",
    "compileRuleSet",
    "getProxies",
    "changeProxy",
    "getTraffic",
    "getTotalTraffic",
    "resetTraffic",
    "asyncTestDelay",
    "probe",
    "outboundIp",
    "serviceCheck",
    "getConnections",
    "getConnectionCount",
    "closeConnections",
    "resetConnections",
    "clearDnsCache",
    "closeConnection",
    "getExternalProviders",
    "getExternalProvider",
    "updateGeoData",
    "updateExternalProvider",
    "sideLoadExternalProvider",
    "startLog",
    "stopLog",
    "startListener",
    "stopListener",
    "getMemoryStats",
    "crash",
    "setupConfig",
    "clearEffect",
    "updateDns",
    "watchRoute",
    "checkRoutes",
};

// Stops the build when the count and the last enumerator drift apart. It checks neither the order
// nor the number of names.
static_assert(static_cast<std::size_t>(CoreMethod::checkRoutes) + 1 == kCoreMethodCount);

}  // namespace

std::string_view coreMethodName(CoreMethod method) {
  // A value cast from outside the enum's range throws std::out_of_range here.
  return kNames.at(static_cast<std::size_t>(method));
}

std::optional<CoreMethod> coreMethodFromName(std::string_view name) {
  // The keys are views of string literals, which live as long as the program, so the map needs no
  // copies. Matching is exact, including case.
  static const auto byName = [] {
    std::unordered_map<std::string_view, CoreMethod> map;
    for (std::size_t i = 0; i < kNames.size(); ++i)
      map.emplace(kNames[i], static_cast<CoreMethod>(i));
    return map;
  }();
  const auto it = byName.find(name);
  if (it == byName.end()) return std::nullopt;
  return it->second;
}

std::string toString(CoreMethod method) {
  return "CoreMethod." + std::string(coreMethodName(method));
}

const std::array<CoreMethod, kCoreMethodCount>& allCoreMethods() {
  static const auto all = [] {
    std::array<CoreMethod, kCoreMethodCount> methods{};
    for (std::size_t i = 0; i < kCoreMethodCount; ++i) methods[i] = static_cast<CoreMethod>(i);
    return methods;
  }();
  return all;
}

}  // namespace tw::core
