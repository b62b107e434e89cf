// The core's service check: caller-defined probes, the request and one answered item.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "models/app/route_records.h"

namespace tw {

// One probe of a check: ServiceCheckParams carries a list of these next to the proxy name, and
// ServiceCheckItem holds one answer. The hyphenated keys given to field() are separate from the
// member names, so a member can be renamed without changing its key, but a changed key breaks the
// match with the other side.
struct ServiceCheckProbe {
  std::string name;
  std::string url;
  int64_t okMaxStatus = 0;  // the highest status that counts as reachable
  bool followRedirects = false;

  bool operator==(const ServiceCheckProbe&) const = default;
  static constexpr std::string_view recordName = "ServiceCheckProbe";
  template <class Self = ServiceCheckProbe>
  static const auto& fields() {
    static const auto table = std::make_tuple(field("name", &Self::name), field("url", &Self::url),
                                              field("ok-max-status", &Self::okMaxStatus),
                                              field("follow-redirects", &Self::followRedirects));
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
  template <class Self = ServiceCheckParams>
  static const auto& fields() {
    // Built once, on the first call, and returned by reference, so the table stays valid for the
    // rest of the run.
    static const auto table =
        std::make_tuple(field("proxy-name", &Self::proxyName), field("names", &Self::names),
                        field("timeout", &Self::timeout), field("probes", &Self::probes));
    return table;
  }
};

struct ServiceCheckItem {
  std::string name;
  std::string status;
  std::string region;  // empty for none
  // Absence is a plain number here, not an optional, so test for a value below 1 before showing or
  // comparing a delay.
  int64_t delay = 0;   // below 1: none
  std::vector<std::string> chains;
  int64_t checkedAt = 0;  // ms since the epoch; below 1: unknown
  // With routeVersion, the same pair of stamps as in RouteSnapshot. RouteCheck::holds compares an
  // epoch first, so hits stamped by an earlier run of the core do not count as holding.
  int64_t coreEpoch = 0;
  int64_t routeVersion = 0;
  // The same shape as one entry of CheckRoutesParams::routes.
  std::vector<RouteHit> hits;

  // Compares checkedAt and the route stamps too, so two answers with the same status and delay
  // still differ when they were taken at different times.
  bool operator==(const ServiceCheckItem&) const = default;
  static constexpr std::string_view recordName = "ServiceCheckItem";
  template <class Self = ServiceCheckItem>
  static const auto& fields() {
    static const auto table = std::make_tuple(
        field("name", &Self::name), field("status", &Self::status), field("region", &Self::region),
        field("delay", &Self::delay), field("chains", &Self::chains),
        field("checked-at", &Self::checkedAt), field("core-epoch", &Self::coreEpoch),
        field("route-version", &Self::routeVersion), field("hits", &Self::hits));
    return table;
  }
};

}  // namespace tw
