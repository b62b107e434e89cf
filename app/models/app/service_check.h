// The core's service check: caller-defined probes, the request and one answered item.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "models/app/route_records.h"

namespace tw {

struct ServiceCheckProbe {
  std::string name;
  std::string url;
  int64_t okMaxStatus = 0;  // the highest status that counts as reachable
  bool followRedirects = false;

  bool operator==(const ServiceCheckProbe&) const = default;
  static constexpr std::string_view recordName = "ServiceCheckProbe";
  static const auto& fields() {
    static const auto table = std::make_tuple(
        field("name", &ServiceCheckProbe::name), field("url", &ServiceCheckProbe::url),
        field("ok-max-status", &ServiceCheckProbe::okMaxStatus),
        field("follow-redirects", &ServiceCheckProbe::followRedirects));
    return table;
  }
};

struct ServiceCheckParams {
  std::string proxyName;
  std::vector<std::string> names;
  int64_t timeout = 0;  // per check, milliseconds
  std::vector<ServiceCheckProbe> probes;

  bool operator==(const ServiceCheckParams&) const = default;
  static constexpr std::string_view recordName = "ServiceCheckParams";
  static const auto& fields() {
    static const auto table = std::make_tuple(field("proxy-name", &ServiceCheckParams::proxyName),
                                              field("names", &ServiceCheckParams::names),
                                              field("timeout", &ServiceCheckParams::timeout),
                                              field("probes", &ServiceCheckParams::probes));
    return table;
  }
};

struct ServiceCheckItem {
  std::string name;
  std::string status;
  std::string region;  // empty for none
  int64_t delay = 0;   // below 1: none
  std::vector<std::string> chains;
  int64_t checkedAt = 0;  // ms since the epoch; below 1: unknown
  int64_t coreEpoch = 0;
  int64_t routeVersion = 0;
  std::vector<RouteHit> hits;

  bool operator==(const ServiceCheckItem&) const = default;
  static constexpr std::string_view recordName = "ServiceCheckItem";
  static const auto& fields() {
    static const auto table = std::make_tuple(
        field("name", &ServiceCheckItem::name), field("status", &ServiceCheckItem::status),
        field("region", &ServiceCheckItem::region), field("delay", &ServiceCheckItem::delay),
        field("chains", &ServiceCheckItem::chains),
        field("checked-at", &ServiceCheckItem::checkedAt),
        field("core-epoch", &ServiceCheckItem::coreEpoch),
        field("route-version", &ServiceCheckItem::routeVersion),
        field("hits", &ServiceCheckItem::hits));
    return table;
  }
};

}  // namespace tw
