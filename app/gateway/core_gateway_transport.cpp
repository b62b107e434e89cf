#include "gateway/core_gateway_transport.h"

#include "desktop/core_probe_exception.h"

namespace tw::gateway {

async::Future<GatewayResponse> CoreGatewayTransport::send(GatewayRequest request) {
  if (request.method != "GET" || (request.body && !request.body->empty()))
    return async::makeFailedFuture<GatewayResponse>(
        UnsupportedOperationError("the Core only sends a gateway GET"));
  OutboundIpParams params;
  params.proxyName = proxyName_;
  params.urls = {request.url};
  params.timeout = timeout_.count();
  for (const auto& [k, v] : request.headers) params.headers.set(k, v);
  params.verbatim = true;
  auto last = last_;
  return core_(std::move(params)).then([last](const std::optional<OutboundIpResult>& result) {
    *last = result;
    if (!result) throw desktop::CoreProbeException("no answer");
    if (result->error) throw desktop::CoreProbeException(*result->error);
    HeaderList headers;
    for (const auto& [k, v] : result->headers) headers.emplace_back(k, v);
    return GatewayResponse(static_cast<int>(result->statusCode), headers, Bytes(result->body));
  });
}

}  // namespace tw::gateway
