// RouteState: which route the client's own traffic takes now (core identity, host network,
// proxied).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tw {

struct RouteState {
  int64_t coreEpoch = 0;
  int64_t routeVersion = 0;
  int64_t hostEpoch = 0;
  bool proxied = false;
  bool synced = false;  // a snapshot taken while the core was connected is held
  bool live = false;    // the core's route watch is open
  int64_t resumes = 0;

  bool operator==(const RouteState&) const = default;

  struct Changes {
    std::optional<int64_t> coreEpoch{};
    std::optional<int64_t> hostEpoch{};
    std::optional<bool> live{};
    std::optional<bool> proxied{};
    std::optional<int64_t> resumes{};
    std::optional<int64_t> routeVersion{};
    std::optional<bool> synced{};
  };
  RouteState copyWith(const Changes& c) const {
    RouteState s = *this;
    if (c.coreEpoch) s.coreEpoch = *c.coreEpoch;
    if (c.hostEpoch) s.hostEpoch = *c.hostEpoch;
    if (c.live) s.live = *c.live;
    if (c.proxied) s.proxied = *c.proxied;
    if (c.resumes) s.resumes = *c.resumes;
    if (c.routeVersion) s.routeVersion = *c.routeVersion;
    if (c.synced) s.synced = *c.synced;
    return s;
  }

  size_t hash() const {
    size_t h = 0;
    auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(std::hash<int64_t>{}(coreEpoch));
    mix(std::hash<int64_t>{}(routeVersion));
    mix(std::hash<int64_t>{}(hostEpoch));
    mix(std::hash<bool>{}(proxied));
    mix(std::hash<bool>{}(synced));
    mix(std::hash<bool>{}(live));
    mix(std::hash<int64_t>{}(resumes));
    return h;
  }
  std::string toString() const {
    return "RouteState(" + std::to_string(coreEpoch) + ", " + std::to_string(routeVersion) + ", " +
           std::to_string(hostEpoch) + ", " + (proxied ? "true" : "false") + ", " +
           (synced ? "true" : "false") + ", " + (live ? "true" : "false") + ", " +
           std::to_string(resumes) + ")";
  }
};

// A route that has not been seen yet.
inline constexpr RouteState kUnseenRoute{};

}  // namespace tw
