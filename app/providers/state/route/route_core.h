// RouteCore: the core calls the route tracker and the route-aware probes make; the App binds it to
// the core controller, tests to a fake.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "models/app/outbound_ip.h"
#include "models/app/route_records.h"
#include "models/app/service_check.h"
#include "platform/async/future.h"
#include "platform/state/provider.h"

namespace tw {

namespace core {
class CoreController;
}

// Semantics as CoreController's operations of the same names: nothing comes back when the core
// did not answer in time; failures arrive as CoreMethodException inside the future.
class RouteCore {
 public:
  virtual ~RouteCore() = default;
  virtual async::Future<std::optional<RouteSnapshot>> watchRoute(bool subscribe) = 0;
  virtual async::Future<std::optional<RouteCheck>> checkRoutes(const CheckRoutesParams& params) = 0;
  virtual async::Future<std::vector<ServiceCheckItem>> serviceCheck(
      const ServiceCheckParams& params) = 0;
  virtual async::Future<std::optional<OutboundIpResult>> outboundIp(
      const OutboundIpParams& params) = 0;
};

// The real one over the run's controller, which must outlive it.
std::shared_ptr<RouteCore> makeControllerRouteCore(core::CoreController& controller);

// Reading it before the bootstrap overrides it fails.
extern const state::Provider<std::shared_ptr<RouteCore>> routeCoreProvider;

}  // namespace tw
