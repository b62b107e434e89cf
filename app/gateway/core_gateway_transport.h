// CoreGatewayTransport: sends the gateway's exit-IP GET through the core, so the gateway sees the
// real exit.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "gateway/gateway_transport.h"
#include "models/app/outbound_ip.h"

namespace tw::gateway {

class UnsupportedOperationError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class CoreGatewayTransport final : public GatewayTransport {
 public:
  // The core's outbound-IP probe (CoreController::outboundIp), passed in: this library
  // does not link the core controller.
  using OutboundIpCall =
      std::function<async::Future<std::optional<OutboundIpResult>>(OutboundIpParams)>;

  CoreGatewayTransport(OutboundIpCall core, std::string proxyName,
                       std::chrono::milliseconds timeout = std::chrono::milliseconds(6000))
      : core_(std::move(core)), proxyName_(std::move(proxyName)), timeout_(timeout) {}

  // Only a GET without a body; anything else fails with UnsupportedOperationError.
  async::Future<GatewayResponse> send(GatewayRequest request) override;

  // What the core reported, for the chains, counters and hits beside the exit IP.
  const std::optional<OutboundIpResult>& lastResult() const { return *last_; }

 private:
  OutboundIpCall core_;
  std::string proxyName_;
  std::chrono::milliseconds timeout_;
  std::shared_ptr<std::optional<OutboundIpResult>> last_ =
      std::make_shared<std::optional<OutboundIpResult>>();
};

}  // namespace tw::gateway
