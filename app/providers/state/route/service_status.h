// ServiceStatus: whether well-known services can be reached through the current route, the targets
// to check (gateway list or built-in) and the user's order and choice of them.
#pragma once

#include <optional>
#include <vector>

#include "desktop/service_probe.h"
#include "gateway/gateway_content_records.h"
#include "platform/state/notifier.h"
#include "platform/state/provider.h"
#include "providers/state/route/routed_probe.h"

namespace tw {

using desktop::ServiceCheck;
using desktop::ServiceTarget;

// The gateway's service-check list, none while signed out, not loaded or failed. The App binds it
// to the gateway's holder; reading it unbound fails.
extern const state::Provider<std::optional<gateway::ServiceCheckList>> serviceCheckListProvider;

// The targets in the saved order: the gateway's when it lists any, else the built-in ones.
extern const state::Provider<std::vector<ServiceTarget>> serviceTargetsProvider;
// The targets not disabled by the user; all of them when that leaves none.
extern const state::Provider<std::vector<ServiceTarget>> enabledServiceTargetsProvider;

class ShownServiceCount : public state::Notifier<int> {
 public:
  int build(state::Ref&) override { return 2; }
};
extern const state::NotifierProvider<ShownServiceCount> shownServiceCountProvider;

// Driven only through refresh: every check is forced and keeps the previous verdict meanwhile.
class ServiceStatus : public RoutedProbe<ServiceTarget, ServiceCheck> {
 public:
  State build(state::Ref& ref) override { return buildProbe(ref); }

 protected:
  async::Future<Answers> probe(const ServiceTarget& target, const RouteState& route) override;
  bool isFailure(const std::optional<ServiceCheck>& value) const override;
};

extern const state::NotifierProvider<ServiceStatus> serviceStatusProvider;

}  // namespace tw
