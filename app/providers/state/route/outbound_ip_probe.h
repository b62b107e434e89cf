// OutboundIpProbe: the exit address of each proxy as the gateway sees it, measured through the core
// and kept with the route-aware rules of the probe cache.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "gateway/exit_ip.h"
#include "gateway/gateway_transport.h"
#include "platform/state/provider.h"
#include "providers/state/route/routed_probe.h"

namespace tw {

namespace gateway {
class GatewayClient;
}

// One proxy's exit address, and whether it was measured without a proxy.
struct OutboundIp {
  gateway::ExitIp exitIp;
  bool direct = false;
  bool operator==(const OutboundIp&) const = default;
};

// The gateway side of the probe: whether it names an exit-address service, and the fetch through a
// given transport.
class ExitIpGateway {
 public:
  virtual ~ExitIpGateway() = default;
  virtual bool exitIpEnabled() const = 0;
  virtual async::Future<std::optional<gateway::ExitIp>> fetchExitIp(
      std::shared_ptr<gateway::GatewayTransport> transport) = 0;
};

// Over the process's gateway client, which must outlive it.
std::shared_ptr<ExitIpGateway> makeClientExitIpGateway(gateway::GatewayClient& client);

// Reading it before the bootstrap overrides it fails.
extern const state::Provider<std::shared_ptr<ExitIpGateway>> exitIpGatewayProvider;

inline constexpr char kDirectProxy[] = "DIRECT";

// Keys: "" the current route, "DIRECT" no proxy, else a proxy or group name.
class OutboundIpProbe : public RoutedProbe<std::string, OutboundIp> {
 public:
  State build(state::Ref& ref) override { return buildProbe(ref); }

 protected:
  async::Future<Answers> probe(const std::string& key, const RouteState& route) override;
};

extern const state::NotifierProvider<OutboundIpProbe> outboundIpProbeProvider;

}  // namespace tw
