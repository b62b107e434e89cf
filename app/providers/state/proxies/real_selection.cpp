/*
 * Follows selections from group to group until a real proxy is reached, then reads that proxy's
 * delay from a map keyed by test URL and then by name. The overloads taking a group list build a
 * GroupIndex and hand over to those taking an index, which hold the logic. Nothing is stored
 * between calls.
 */
#include "providers/state/proxies/real_selection.h"

#include <algorithm>
#include <cctype>
#include <unordered_set>

namespace tw {

SelectedProxyState computeRealSelectedProxyState(const std::string& name,
                                                 const std::vector<Group>& groups,
                                                 const SelectedMap& selectedMap) {
  // The loop below would give the same result for an empty name; returning here saves building the
  // index.
  if (name.empty()) return SelectedProxyState{name, false, std::nullopt};
  return computeRealSelectedProxyState(name, GroupIndex(groups), selectedMap);
}

SelectedProxyState computeRealSelectedProxyState(const std::string& name, const GroupIndex& index,
                                                 const SelectedMap& selectedMap) {
  SelectedProxyState state{name, false, std::nullopt};
  std::unordered_set<std::string> passed;
  // If A selects B and B selects P, the name moves from A to B to P, which is no group, so the
  // loop ends with P and B's test URL. If B selects A instead, it ends at A on the second visit.
  while (!state.proxyName.empty()) {
    state.group = true;
    const Group* group = index.find(state.proxyName);
    if (!group) break;
    // Groups that select each other would otherwise hang the UI thread.
    if (!passed.insert(group->name).second) break;
    const std::string* selected = selectedMap.find(group->name);
    std::string next = group->getCurrentSelectedName(selected ? *selected : std::string());
    if (next.empty()) break;
    state.proxyName = std::move(next);
    // Overwritten at each step even when absent, so an outer group's URL never carries over to an
    // inner group without one.
    state.testUrl = group->testUrl;
  }
  return state;
}

std::string nonBlankOr(const std::optional<std::string>& url, const std::string& fallback) {
  // The unsigned char matters: isspace is undefined for negative char values, which non-ASCII
  // bytes can be. The URL is returned untrimmed.
  if (url &&
      std::any_of(url->begin(), url->end(), [](unsigned char c) { return !std::isspace(c); }))
    return *url;
  return fallback;
}

DelayState computeProxyDelayState(const DelayMap& delayMap, const std::vector<Group>& groups,
                                  const std::string& proxyName, const SelectedMap& selectedMap,
                                  const std::string& defaultTestUrl) {
  return computeProxyDelayState(delayMap, GroupIndex(groups), proxyName, selectedMap,
                                defaultTestUrl);
}

DelayState computeProxyDelayState(const DelayMap& delayMap, const GroupIndex& groups,
                                  const std::string& proxyName, const SelectedMap& selectedMap,
                                  const std::string& defaultTestUrl) {
  const SelectedProxyState state = computeRealSelectedProxyState(proxyName, groups, selectedMap);
  DelayState result{0, state.group};
  auto outer = delayMap.find(nonBlankOr(state.testUrl, defaultTestUrl));
  if (outer == delayMap.end()) return result;
  auto inner = outer->second.find(state.proxyName);
  // An entry may exist without a value; the delay then stays 0, as with no entry.
  if (inner != outer->second.end() && inner->second) result.delay = *inner->second;
  return result;
}

}  // namespace tw
