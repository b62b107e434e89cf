// CoreController: the one door to the proxy core: lifecycle requests and one operation per core
// method.
#pragma once

// Each operation builds its method's arguments, calls the core, decodes the answer and
// decides what a missing answer means: a neutral default, nothing, or "no_response" /
// "empty_result". Failures of the core reach the caller unchanged as CoreMethodException.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/connections_answer.h"
#include "core/desktop/core_service.h"
#include "core/proxy_groups.h"
#include "models/app/core_params.h"
#include "models/app/external_provider.h"
#include "models/app/outbound_ip.h"
#include "models/app/route_records.h"
#include "models/app/service_check.h"
#include "models/app/tracker_info.h"
#include "models/app/traffic.h"
#include "models/app/update_params.h"

namespace tw::core {

// An encrypted profile came without its key; nothing was sent to the core.
class AgeSecretKeyRequiredException : public std::runtime_error {
 public:
  AgeSecretKeyRequiredException() : std::runtime_error("age secret key required") {}
};

using ProxyDefinition = Json;  // a text-keyed map

class CoreController {
 public:
  struct Paths {
    std::filesystem::path homeDir;
    // Loads an application asset ("assets/data/GEOIP.dat") as bytes; throws when missing.
    std::function<std::string(const std::string&)> loadAsset;
    std::function<std::filesystem::path(const std::string& profileId)> profilePath;
    std::function<async::Future<void>(std::string dataDir)> grantHomeDirAccess;
  };

  CoreController(CoreService& service, Paths paths);

  // Lifecycle.
  async::Future<CoreLifecycleResult> start() { return service_.start(); }
  async::Future<CoreLifecycleResult> restart() { return service_.restart(); }
  async::Future<void> close() { return service_.close(); }

  // Initialisation and diagnostics.
  async::Future<bool> init(std::int64_t version);
  async::Future<void> ensureHomeDir();
  async::Future<void> initGeo();
  async::Future<bool> isInit();
  async::Future<void> crash();

  // Configuration and profiles.
  async::Future<std::string> validateConfig(std::string path);
  async::Future<std::string> validateProfile(std::string path, std::string ageSecretKey);
  async::Future<std::string> validateConfigWithData(std::string bytes);
  async::Future<std::string> updateConfig(const UpdateParams& params);
  async::Future<Json> getConfig(std::int64_t profileId);
  async::Future<std::pair<ProfileBase, std::string>> getProfileBase(std::int64_t profileId);
  async::Future<Json> getProfileOutbounds(std::int64_t profileId);
  async::Future<std::string> buildProfile(const SetupBase& base);
  async::Future<std::string> setupConfig(const SetupParams& params,
                                         std::function<async::Future<void>()> preload = {});
  async::Future<std::string> clearEffect(std::int64_t profileId);

  // Proxies and delays.
  async::Future<ProxiesData> getProxies();
  // The groups of "getProxies", built and sorted on a background worker (no answer: none).
  // `delayStateOf` resolves a member's delay for the delay sort (the state holders pass theirs).
  async::Future<std::vector<Group>> getProxiesGroups(std::string defaultTestUrl, DelayMap delayMap,
                                                     OrderedMap<std::string> selectedMap,
                                                     ProxiesSortType sortType,
                                                     DelayStateOf delayStateOf);
  // No default argument: it would be a temporary inside callers' co_await expressions (the GCC 12
  // rule in platform/async/async.h).
  async::Future<std::vector<Group>> getProxiesGroups(std::string defaultTestUrl, DelayMap delayMap,
                                                     OrderedMap<std::string> selectedMap,
                                                     ProxiesSortType sortType) {
    return getProxiesGroups(std::move(defaultTestUrl), std::move(delayMap), std::move(selectedMap),
                            sortType, DelayStateOf());
  }
  async::Future<ChangeProxyResult> changeProxy(const ChangeProxyParams& params);
  async::Future<std::optional<Delay>> getDelay(std::string testUrl, std::string proxyName,
                                               std::chrono::microseconds timeout);
  async::Future<std::vector<std::string>> validateProxies(std::vector<ProxyDefinition> proxies);
  async::Future<std::vector<std::string>> validateFilters(std::vector<std::string> filters);
  async::Future<std::vector<std::string>> encodeShareLinks(std::vector<ProxyDefinition> proxies);
  async::Future<std::vector<std::vector<ProxyDefinition>>> decodeShareLinks(
      std::vector<std::string> links);

  // Traffic, connections and DNS.
  async::Future<Traffic> getTraffic(bool onlyProxy);
  async::Future<Traffic> getTotalTraffic(bool onlyProxy);
  void resetTraffic();
  async::Future<std::vector<TrackerInfo>> getConnections();
  // The same records, shared: a large answer is handed on without a copy.
  async::Future<TrackerSnapshot> getConnectionsSnapshot();
  async::Future<void> closeConnections();
  async::Future<void> resetConnections();
  async::Future<bool> clearDnsCache();
  async::Future<void> closeConnection(std::string id);

  // Providers, geo data and rule sets.
  async::Future<std::vector<ExternalProvider>> getExternalProviders();
  async::Future<std::optional<ExternalProvider>> getExternalProvider(std::string name);
  async::Future<std::string> updateExternalProvider(std::string name);
  async::Future<std::string> updateGeoData(std::string name);
  async::Future<std::string> dumpRuleSet(std::string path);
  async::Future<std::pair<std::string, std::string>> compileRuleSet(std::string name,
                                                                    std::string url = {});

  // Logs and listeners.
  void startLog();
  void stopLog();
  async::Future<bool> startListener();
  async::Future<bool> stopListener();

  // Network checks and routes.
  async::Future<std::vector<ServiceCheckItem>> serviceCheck(const ServiceCheckParams& params);
  async::Future<std::optional<OutboundIpResult>> outboundIp(const OutboundIpParams& params);
  async::Future<std::optional<RouteSnapshot>> watchRoute(bool subscribe);
  async::Future<std::optional<RouteCheck>> checkRoutes(const CheckRoutesParams& params);

 private:
  async::Future<std::optional<CoreResult>> invoke(
      CoreMethod method, Json arguments = nullptr,
      std::optional<async::Duration> timeout = std::nullopt);
  async::Future<std::string> invokeMessage(Json arguments, CoreMethod method);
  void invokeUnobserved(CoreMethod method);
  async::Future<bool> invokeBool(CoreMethod method, Json arguments = nullptr);
  async::Future<void> invokeIgnored(CoreMethod method, Json arguments = nullptr);
  async::Future<std::vector<std::string>> invokeTextList(CoreMethod method, Json list,
                                                         std::size_t size);
  async::Future<Traffic> invokeTraffic(CoreMethod method, bool onlyProxy);
  std::string profilePathOf(std::int64_t profileId) const;

  CoreService& service_;
  Paths paths_;
};

}  // namespace tw::core
