#include "providers/state/route/service_status.h"

#include <algorithm>
#include <stdexcept>

#include "providers/config/settings_providers.h"

namespace tw {

const state::Provider<std::optional<gateway::ServiceCheckList>> serviceCheckListProvider(
    "serviceCheckListProvider", state::Lifetime::keepAlive,
    [](state::Ref&) -> std::optional<gateway::ServiceCheckList> {
      throw std::logic_error("The gateway's service list is not available in this build");
    });

const state::Provider<std::vector<ServiceTarget>> serviceTargetsProvider(
    "serviceTargetsProvider", state::Lifetime::autoDispose, [](state::Ref& ref) {
      const auto order =
          ref.watch(appSettingProvider, [](const AppSettingProps& s) { return s.serviceOrder; });
      const auto list = ref.watch(serviceCheckListProvider);
      return desktop::orderServiceTargets(order, desktop::serviceTargetsFor(list).targets);
    });

const state::Provider<std::vector<ServiceTarget>> enabledServiceTargetsProvider(
    "enabledServiceTargetsProvider", state::Lifetime::autoDispose, [](state::Ref& ref) {
      const auto targets = ref.watch(serviceTargetsProvider);
      const auto disabled = ref.watch(appSettingProvider,
                                      [](const AppSettingProps& s) { return s.disabledServices; });
      std::vector<ServiceTarget> enabled;
      for (const auto& t : targets)
        if (std::find(disabled.begin(), disabled.end(), t.id) == disabled.end())
          enabled.push_back(t);
      return enabled.empty() ? targets : enabled;
    });

const state::NotifierProvider<ShownServiceCount> shownServiceCountProvider(
    "shownServiceCountProvider", state::Lifetime::keepAlive);

const state::NotifierProvider<ServiceStatus> serviceStatusProvider("serviceStatusProvider",
                                                                   state::Lifetime::keepAlive);

bool ServiceStatus::isFailure(const std::optional<ServiceCheck>& value) const {
  return !value || value->status == desktop::ServiceProbeStatus::timeout ||
         value->status == desktop::ServiceProbeStatus::failed;
}

async::Future<ServiceStatus::Answers> ServiceStatus::probe(const ServiceTarget& target,
                                                           const RouteState& route) {
  auto keep = shared();
  const std::string proxyName = route.proxied ? std::string() : std::string("DIRECT");
  std::chrono::milliseconds timeout = desktop::kBuiltinProbeTimeout;
  if (target.probe) {
    std::optional<gateway::ServiceCheckList> list;
    try {
      list = read(serviceCheckListProvider);
    } catch (const std::logic_error&) {
      list.reset();
    }
    if (list) timeout = desktop::serviceTargetsFor(list).timeout;
  }
  std::shared_ptr<RouteCore> core = read(routeCoreProvider);
  desktop::ServiceCheckCall call = [core](ServiceCheckParams params) {
    return core->serviceCheck(params);
  };
  std::vector<ServiceTarget> targets;
  targets.push_back(target);
  const std::map<ServiceTarget, ServiceCheck> checks =
      co_await desktop::checkServices(call, proxyName, std::move(targets), timeout);
  Answers answers;
  if (auto it = checks.find(target); it != checks.end()) {
    ProbeAnswer<ServiceCheck> answer;
    answer.value = it->second;
    answer.coreEpoch = it->second.coreEpoch;
    answer.routeVersion = it->second.routeVersion;
    answer.hits = it->second.hits;
    answers[target] = answer;
  }
  co_return answers;
}

}  // namespace tw
