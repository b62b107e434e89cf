// The core's outbound fetch: a request through a named proxy and what came back, with route stamps.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "models/app/route_records.h"

namespace tw {

struct OutboundIpParams {
  std::string proxyName;  // "DIRECT" for none
  std::vector<std::string> urls;
  int64_t timeout = 0;  // milliseconds
  OrderedMap<std::string> headers;
  bool verbatim = true;  // the caller uses body, status and headers as they came

  bool operator==(const OutboundIpParams&) const = default;
  static constexpr std::string_view recordName = "OutboundIpParams";
  template <class Self = OutboundIpParams>
  static const auto& fields() {
    static const auto table =
        std::make_tuple(field("proxy-name", &Self::proxyName), field("urls", &Self::urls),
                        field("timeout", &Self::timeout), field("headers", &Self::headers),
                        field("verbatim", &Self::verbatim));
    return table;
  }
};

struct OutboundIpResult {
  std::string url;
  std::string body;
  int64_t delay = 0;
  std::vector<std::string> chains;  // the node that carried the request first
  std::optional<std::string> error;
  int64_t coreEpoch = 0;
  int64_t routeVersion = 0;
  std::vector<RouteHit> hits;
  std::vector<RouteHit> nodeHits;
  int64_t statusCode = 0;
  OrderedMap<std::string> headers;

  bool operator==(const OutboundIpResult&) const = default;
  static constexpr std::string_view recordName = "OutboundIpResult";
  template <class Self = OutboundIpResult>
  static const auto& fields() {
    static const auto table = std::make_tuple(
        field("url", &Self::url), field("body", &Self::body), field("delay", &Self::delay),
        field("chains", &Self::chains), field("error", &Self::error),
        field("core-epoch", &Self::coreEpoch), field("route-version", &Self::routeVersion),
        field("hits", &Self::hits), field("node-hits", &Self::nodeHits),
        field("status-code", &Self::statusCode), field("headers", &Self::headers));
    return table;
  }
};

}  // namespace tw
