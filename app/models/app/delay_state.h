// DelayState and SelectedProxyState: a proxy entry's delay for sorting, and selection resolution.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tw {

struct DelayState {
  // 1 or more: measured; 0: no result; -1: timed out; below -1: failed.
  int64_t delay = 0;
  bool group = false;

  bool operator==(const DelayState&) const = default;

  // Tested fastest first, then untested, timed out, other failures; a group before a proxy of
  // equal delay. Not a stable order by itself.
  int compareTo(const DelayState& other) const {
    auto rank = [](int64_t d) { return d >= 1 ? 0 : d == 0 ? 1 : d == -1 ? 2 : 3; };
    const int ra = rank(delay), rb = rank(other.delay);
    if (ra != rb) return ra < rb ? -1 : 1;
    if (delay != other.delay) return delay < other.delay ? -1 : 1;
    if (group != other.group) return group ? -1 : 1;
    return 0;
  }
};

struct SelectedProxyState {
  std::string proxyName;  // empty: nothing selected
  bool group = false;     // true once the name was looked up among the groups
  std::optional<std::string> testUrl;

  bool operator==(const SelectedProxyState&) const = default;
};

}  // namespace tw
