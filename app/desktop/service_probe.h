// Service probes: the targets, the core's answers as ServiceCheck records, and their display order.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <QDateTime>

#include "models/app/service_check.h"
#include "platform/async/future.h"

namespace tw::desktop {

enum class ServiceProbeStatus {
  available,
  unavailable,
  restricted,
  disallowedIsp,
  blocked,
  unsupportedRegion,
  originalsOnly,
  comingSoon,
  timeout,
  failed
};
const char* serviceProbeStatusId(ServiceProbeStatus s);
// Unknown ids are `failed`.
ServiceProbeStatus serviceProbeStatusById(const std::string& id);

// The icon of a gateway service entry: the aliases, else the key when a built-in target uses it.
std::optional<std::string> serviceIconFor(const std::string& gatewayIconKey);

struct ServiceTarget {
  std::string id;
  std::string name;
  std::optional<std::string> icon;
  std::optional<ServiceCheckProbe> probe;  // none: the core knows the built-in probe
  bool operator==(const ServiceTarget&) const = default;
  bool operator<(const ServiceTarget& o) const { return id < o.id; }
  std::string toString() const { return "ServiceTarget(" + id + ")"; }

  // A gateway service entry (id, name, icon, probeUrl, okMaxStatus) and its list
  // (followRedirects). Read by field, so this layer needs nothing of the gateway client.
  template <class Entry, class List>
  static ServiceTarget fromGateway(const Entry& entry, const List& list) {
    ServiceCheckProbe probe;
    probe.name = entry.id;
    probe.url = entry.probeUrl;
    probe.okMaxStatus = entry.okMaxStatus;
    probe.followRedirects = list.followRedirects;
    return ServiceTarget{entry.id, entry.name, serviceIconFor(entry.icon), std::move(probe)};
  }
};

const std::vector<ServiceTarget>& builtinServiceTargets();

struct ServiceCheck {
  ServiceProbeStatus status = ServiceProbeStatus::failed;
  std::optional<int64_t> delay;
  std::vector<std::string> chains;
  std::optional<std::string> region;
  std::optional<QDateTime> checkTime;  // local time
  int64_t coreEpoch = 0;
  int64_t routeVersion = 0;
  std::vector<RouteHit> hits;
  bool operator==(const ServiceCheck&) const = default;

  std::optional<std::string> node() const {
    return chains.empty() ? std::nullopt : std::optional<std::string>(chains.front());
  }
  static ServiceCheck of(const ServiceCheckItem& item);
  std::string toString() const;
};

// The core's service check (CoreController::serviceCheck), passed in by the caller.
using ServiceCheckCall =
    std::function<async::Future<std::vector<ServiceCheckItem>>(ServiceCheckParams)>;

// Answers mapped back to the asked targets (the built-in ones when none were asked); items for
// other names are dropped.
async::Future<std::map<ServiceTarget, ServiceCheck>> checkServices(
    const ServiceCheckCall& core, std::string proxyName, std::vector<ServiceTarget> targets,
    std::chrono::milliseconds timeout);

// Saved ids first in their order (unknown and repeated ids skipped), then the rest in order.
std::vector<ServiceTarget> orderServiceTargets(const std::vector<std::string>& savedOrder,
                                               const std::vector<ServiceTarget>& targets);

inline constexpr std::chrono::milliseconds kBuiltinProbeTimeout{10000};
// The gateway's probe time-out: 5000 ms when unset, else within 1000..30000 ms.
std::chrono::milliseconds gatewayProbeTimeout(int64_t milliseconds);

struct ServiceTargetSet {
  std::vector<ServiceTarget> targets;
  std::chrono::milliseconds timeout = kBuiltinProbeTimeout;
};

// A gateway list with services replaces the built-in targets and brings its own time-out;
// none or an empty list keeps the built-in targets with 10 s.
template <class List>
ServiceTargetSet serviceTargetsFor(const std::optional<List>& list) {
  if (!list || list->services.empty()) return {builtinServiceTargets(), kBuiltinProbeTimeout};
  ServiceTargetSet set;
  for (const auto& entry : list->services)
    set.targets.push_back(ServiceTarget::fromGateway(entry, *list));
  set.timeout = gatewayProbeTimeout(std::chrono::milliseconds(list->probeTimeout).count());
  return set;
}

}  // namespace tw::desktop
