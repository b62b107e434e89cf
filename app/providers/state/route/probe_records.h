// Records of the route-aware probe cache: phases, route stamps, answers, entries and requests.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "models/app/route_records.h"
#include "providers/state/route/route_state.h"

namespace tw {

enum class ProbePhase { empty, probing, fresh, failed };

// The route a result was measured under and the decisions the core took for its traffic.
struct RouteStamp {
  int64_t coreEpoch = 0;
  int64_t routeVersion = 0;
  int64_t hostEpoch = 0;
  bool proxied = false;
  std::vector<RouteHit> hits;

  bool operator==(const RouteStamp&) const = default;
  size_t hash() const {
    size_t h = 0;
    auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(std::hash<int64_t>{}(coreEpoch));
    mix(std::hash<int64_t>{}(routeVersion));
    mix(std::hash<int64_t>{}(hostEpoch));
    mix(std::hash<bool>{}(proxied));
    for (const auto& hit : hits) {
      mix(std::hash<std::string>{}(hit.host));
      mix(std::hash<std::string>{}(hit.proxy));
      mix(std::hash<std::string>{}(hit.exit));
    }
    return h;
  }
  // Same core run, host network and proxying; the route version is not part of it.
  bool sameRoute(const RouteState& route) const {
    return coreEpoch == route.coreEpoch && hostEpoch == route.hostEpoch && proxied == route.proxied;
  }
};

template <class V>
struct ProbeEntry {
  ProbePhase phase = ProbePhase::empty;
  std::optional<V> value;
  std::optional<RouteStamp> stamp;
  bool operator==(const ProbeEntry&) const = default;
};

// What one measurement reports for one key.
template <class V>
struct ProbeAnswer {
  std::optional<V> value;
  std::optional<int64_t> coreEpoch;
  std::optional<int64_t> routeVersion;
  std::vector<RouteHit> hits;
  bool operator==(const ProbeAnswer&) const = default;
};

template <class K, class V>
using ProbeAnswers = std::map<K, ProbeAnswer<V>>;

// The published value of a probe holder.
template <class K, class V>
struct RoutedProbeState {
  std::map<K, ProbeEntry<V>> entries;

  bool operator==(const RoutedProbeState&) const = default;
  ProbeEntry<V> entryOf(const K& key) const {
    auto it = entries.find(key);
    return it == entries.end() ? ProbeEntry<V>{} : it->second;
  }
  bool isLoading(const K& key) const { return entryOf(key).phase == ProbePhase::probing; }
};

// A request waiting for the next launch.
struct ProbeRequest {
  bool forced = false;     // run unwatched, ignore the cool-down
  bool keepValue = false;  // keep showing the previous value while probing
  bool settle = false;     // wait for the settle window
  bool supersede = false;  // start over a running measurement, ignore the cool-down
  bool operator==(const ProbeRequest&) const = default;
};

}  // namespace tw
