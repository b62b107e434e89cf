// Route stamps of the core: hits of one probe, the routing state, and whether stored routes hold.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "record/record.h"

namespace tw {

// One routing decision of the core; the client stores it and hands it back untouched.
struct RouteHit {
  std::string host;
  std::string proxy;
  std::string exit;

  bool operator==(const RouteHit&) const = default;
  static constexpr std::string_view recordName = "RouteHit";
  template <class Self = RouteHit>
  static const auto& fields() {
    static const auto table = std::make_tuple(
        field("host", &Self::host), field("proxy", &Self::proxy), field("exit", &Self::exit));
    return table;
  }
};

struct RouteSnapshot {
  int64_t coreEpoch = 0;     // one run of the core
  int64_t routeVersion = 0;  // grows when routing changes within the run

  bool operator==(const RouteSnapshot&) const = default;
  static constexpr std::string_view recordName = "RouteSnapshot";
  template <class Self = RouteSnapshot>
  static const auto& fields() {
    static const auto table = std::make_tuple(field("core-epoch", &Self::coreEpoch),
                                              field("route-version", &Self::routeVersion));
    return table;
  }
};

struct CheckRoutesParams {
  std::vector<std::vector<RouteHit>> routes;  // one per cached answer, in the caller's order

  bool operator==(const CheckRoutesParams&) const = default;
  static constexpr std::string_view recordName = "CheckRoutesParams";
  template <class Self = CheckRoutesParams>
  static const auto& fields() {
    static const auto table = std::make_tuple(field("routes", &Self::routes));
    return table;
  }
};

struct RouteCheck {
  int64_t coreEpoch = 0;
  int64_t routeVersion = 0;
  std::vector<bool> held;  // one flag per requested route

  bool operator==(const RouteCheck&) const = default;
  static constexpr std::string_view recordName = "RouteCheck";
  template <class Self = RouteCheck>
  static const auto& fields() {
    static const auto table =
        std::make_tuple(field("core-epoch", &Self::coreEpoch),
                        field("route-version", &Self::routeVersion), field("held", &Self::held));
    return table;
  }

  // Whether route `index` of the request still holds for a stamp of `epoch`: the epochs must
  // match and a route beyond the flags counts as not holding.
  bool holds(size_t index, int64_t epoch) const {
    return epoch == coreEpoch && index < held.size() && held[index];
  }
};

}  // namespace tw
