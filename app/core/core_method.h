// CoreMethod: the 51 method names of the core socket protocol.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tw::core {

// Declared in protocol order; a member's name is its wire string.
enum class CoreMethod {
  message,
  initClash,
  getIsInit,
  forceGc,
  shutdown,
  validateConfig,
  decryptConfig,
  validateProxies,
  validateFilters,
  convertProxies,
  encodeShareLinks,
  decodeShareLinks,
  updateConfig,
  getConfig,
  getProfileBase,
  getProfileOutbounds,
  getProxyDefinition,
  buildProfile,
  dumpRuleSet,
  compileRuleSet,
  getProxies,
  changeProxy,
  getTraffic,
  getTotalTraffic,
  resetTraffic,
  asyncTestDelay,
  probe,
  outboundIp,
  serviceCheck,
  getConnections,
  getConnectionCount,
  closeConnections,
  resetConnections,
  clearDnsCache,
  closeConnection,
  getExternalProviders,
  getExternalProvider,
  updateGeoData,
  updateExternalProvider,
  sideLoadExternalProvider,
  startLog,
  stopLog,
  startListener,
  stopListener,
  getMemoryStats,
  crash,
  setupConfig,
  clearEffect,
  updateDns,
  watchRoute,
  checkRoutes,
};

inline constexpr std::size_t kCoreMethodCount = 51;

// The wire string, e.g. "getProxies".
std::string_view coreMethodName(CoreMethod method);
// Exact-name lookup; any other text (case or hyphens differing) finds nothing.
std::optional<CoreMethod> coreMethodFromName(std::string_view name);
// "CoreMethod.checkRoutes".
std::string toString(CoreMethod method);

const std::array<CoreMethod, kCoreMethodCount>& allCoreMethods();

}  // namespace tw::core
