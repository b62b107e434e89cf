/*
 * Passes the route calls straight through to the core controller, so parameters, results and
 * failures stay unchanged. The wrapper refers to the controller without owning it, and the
 * provider's own builder has no core to offer and throws.
 */
#include "providers/state/route/route_core.h"

#include <stdexcept>

#include "core/core_controller.h"

namespace tw {

namespace {

class ControllerRouteCore final : public RouteCore {
 public:
  explicit ControllerRouteCore(core::CoreController& c) : c_(c) {}
  async::Future<std::optional<RouteSnapshot>> watchRoute(bool subscribe) override {
    return c_.watchRoute(subscribe);
  }
  async::Future<std::optional<RouteCheck>> checkRoutes(const CheckRoutesParams& params) override {
    return c_.checkRoutes(params);
  }
  async::Future<std::vector<ServiceCheckItem>> serviceCheck(
      const ServiceCheckParams& params) override {
    return c_.serviceCheck(params);
  }
  async::Future<std::optional<OutboundIpResult>> outboundIp(
      const OutboundIpParams& params) override {
    return c_.outboundIp(params);
  }

 private:
  core::CoreController& c_;
};

}  // namespace

std::shared_ptr<RouteCore> makeControllerRouteCore(core::CoreController& controller) {
  return std::make_shared<ControllerRouteCore>(controller);
}

const state::Provider<std::shared_ptr<RouteCore>> routeCoreProvider(
    "routeCoreProvider", state::Lifetime::keepAlive, [](state::Ref&) -> std::shared_ptr<RouteCore> {
      // Throwing rather than returning null lets callers use the pointer unchecked; RouteTracker
      // reads it inside try blocks and logs the failure.
      throw std::logic_error("The core's route calls are not available in this build");
    });

}  // namespace tw
