/*
 * Measures the exit address of one key by having the gateway side fetch it over a transport whose
 * requests go to the core's outboundIp call. RoutedProbe calls probe for a launched key; probe
 * takes the gateway side and the core from their providers and combines the fetched address with
 * the transport's last core result. The address supplies the value, and the core result supplies
 * the epoch, version and hits that the base class stamps it with.
 */
#include "providers/state/route/outbound_ip_probe.h"

#include <stdexcept>

#include "gateway/core_gateway_transport.h"
#include "gateway/gateway_client.h"
#include "gateway/gateway_exceptions.h"
#include "gateway/gateway_format_exception.h"

namespace tw {

namespace {

class ClientExitIpGateway final : public ExitIpGateway {
 public:
  explicit ClientExitIpGateway(gateway::GatewayClient& client) : client_(client) {}
  bool exitIpEnabled() const override {
    const auto& bootstrap = client_.bootstrap();
    // A missing bootstrap, a missing URL and an empty URL all count as disabled.
    return bootstrap && bootstrap->exitIpUrl && !bootstrap->exitIpUrl->empty();
  }
  async::Future<std::optional<gateway::ExitIp>> fetchExitIp(
      std::shared_ptr<gateway::GatewayTransport> transport) override {
    return client_.fetchExitIp(std::move(transport));
  }

 private:
  gateway::GatewayClient& client_;
};

constexpr std::chrono::milliseconds kExitIpTimeout{6000};

}  // namespace

std::shared_ptr<ExitIpGateway> makeClientExitIpGateway(gateway::GatewayClient& client) {
  return std::make_shared<ClientExitIpGateway>(client);
}

const state::Provider<std::shared_ptr<ExitIpGateway>> exitIpGatewayProvider(
    "exitIpGatewayProvider", state::Lifetime::keepAlive,
    [](state::Ref&) -> std::shared_ptr<ExitIpGateway> {
      throw std::logic_error("The gateway's exit-address check is not available in this build");
    });

const state::NotifierProvider<OutboundIpProbe> outboundIpProbeProvider("outboundIpProbeProvider",
                                                                       state::Lifetime::keepAlive);

async::Future<OutboundIpProbe::Answers> OutboundIpProbe::probe(const std::string& key,
                                                               const RouteState& route) {
  auto keep = shared();
  std::shared_ptr<ExitIpGateway> gatewaySide = read(exitIpGatewayProvider);
  // With no answer for the key, runStep sees a missing value and treats the measurement as failed.
  if (!gatewaySide->exitIpEnabled()) co_return Answers{};
  // The empty key follows the route: with proxied false, direct is true and proxyName becomes
  // "DIRECT"; with proxied true the name stays empty.
  const bool direct = key == kDirectProxy || (key.empty() && !route.proxied);
  const std::string proxyName = key.empty() && direct ? std::string(kDirectProxy) : key;
  std::shared_ptr<RouteCore> core = read(routeCoreProvider);
  auto transport = std::make_shared<gateway::CoreGatewayTransport>(
      [core](OutboundIpParams params) { return core->outboundIp(params); }, proxyName,
      kExitIpTimeout);
  std::optional<gateway::ExitIp> address;
  // Either exception leaves address empty but the method goes on, so a core result already
  // recorded still stamps the failure. Other exceptions pass through the future to runStep.
  try {
    address = co_await gatewaySide->fetchExitIp(transport);
  } catch (const gateway::GatewayException& e) {
    commonPrint().log(std::string("exit ip: ") + e.what(), LogLevel::warning);
  } catch (const gateway::FormatException& e) {
    commonPrint().log(std::string("exit ip: ") + e.what(), LogLevel::warning);
  }
  const std::optional<OutboundIpResult>& result = transport->lastResult();
  ProbeAnswer<OutboundIp> answer;
  if (address) answer.value = OutboundIp{*address, direct};
  if (result) {
    answer.coreEpoch = result->coreEpoch;
    answer.routeVersion = result->routeVersion;
    answer.hits = result->hits;
  }
  Answers answers;
  answers[key] = answer;
  // One measurement can serve two keys: for key "Auto" whose first chain name is "Node 1", the
  // address is also stored under "Node 1", with nodeHits. A name equal to the key is skipped, as
  // it would overwrite the answer above.
  if (address && result && !result->chains.empty() && !result->chains.front().empty() &&
      result->chains.front() != key && !direct) {
    ProbeAnswer<OutboundIp> node;
    node.value = OutboundIp{*address, false};
    node.coreEpoch = result->coreEpoch;
    node.routeVersion = result->routeVersion;
    node.hits = result->nodeHits;
    answers[result->chains.front()] = node;
  }
  co_return answers;
}

}  // namespace tw
