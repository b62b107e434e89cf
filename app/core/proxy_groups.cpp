/*
 * Turns the core's proxies JSON into typed groups and sorts their members. buildGroups() first
 * collects the groups in the core's order, then sorts members by name or by delay, with delays
 * taken from the caller's resolver or the delay map. toGroupsTask() runs the same work on the
 * worker pool.
 */
#include "core/proxy_groups.h"

#include <algorithm>
#include <set>

#include "platform/async/worker_pool.h"

namespace tw::core {
namespace {

const std::set<std::string> kGroupTypeNames = {"Selector", "URLTest", "Fallback", "LoadBalance",
                                               "Relay"};

// A test URL of nothing but whitespace counts as absent and gives the fallback.
std::string testUrlOf(const Group& group, const std::string& fallback) {
  if (group.testUrl && group.testUrl->find_first_not_of(" \t\r\n") != std::string::npos)
    return *group.testUrl;
  return fallback;
}

// A missing or empty map entry leaves the delay at 0; the flag tells whether the name is itself a
// group.
DelayState ownDelay(const ComputeGroupsState& state, const std::vector<Group>& groups,
                    const std::string& name, const std::string& url) {
  DelayState result{0, getGroup(groups, name) != nullptr};
  if (const auto outer = state.delayMap.find(url); outer != state.delayMap.end())
    if (const auto inner = outer->second.find(name); inner != outer->second.end() && inner->second)
      result.delay = *inner->second;
  return result;
}

}  // namespace

std::vector<Group> buildGroups(const ComputeGroupsState& state, const DelayStateOf& delayStateOf) {
  const Json& proxies = state.proxiesData.proxies;
  std::vector<Group> groups;
  if (!proxies.is_object() || proxies.empty()) return groups;
  for (const auto& name : state.proxiesData.all) {
    const auto entry = proxies.find(name);
    if (entry == proxies.end() || !entry->is_object()) continue;
    const auto type = entry->find("type");
    if (type == entry->end() || !type->is_string() ||
        !kGroupTypeNames.count(type->get<std::string>()))
      continue;
    // A copy, because its "all" names are replaced by whole records while the snapshot is const.
    Json copy = *entry;
    Json members = Json::array();
    if (const auto all = entry->find("all"); all != entry->end() && all->is_array())
      for (const auto& member : *all)
        if (member.is_string())
          if (const auto record = proxies.find(member.get<std::string>());
              record != proxies.end() && record->is_object())
            members.push_back(*record);
    copy["all"] = std::move(members);
    try {
      groups.push_back(fromJson<Group>(copy));
    } catch (const std::exception&) {
      continue;  // an entry the records cannot read is no group the user can use
    }
  }
  if (state.sortType == ProxiesSortType::none) return groups;
  // The resolver looks at this copy, since the loop below moves proxies out of the groups it may
  // ask about.
  const std::vector<Group> snapshot = groups;
  for (auto& group : groups) {
    if (state.sortType == ProxiesSortType::name) {
      // Plain string comparison, so "Z" sorts before "a"; equal names keep the core's order.
      std::stable_sort(group.all.begin(), group.all.end(),
                       [](const Proxy& a, const Proxy& b) { return a.name < b.name; });
      continue;
    }
    const std::string url = testUrlOf(group, state.defaultTestUrl);
    std::vector<std::pair<DelayState, Proxy>> keyed;
    // std::move is only a cast here: the pair takes the proxy inside emplace_back, after
    // proxy.name has been read for the delay.
    for (auto& proxy : group.all)
      keyed.emplace_back(delayStateOf ? delayStateOf(snapshot, proxy.name, url)
                                      : ownDelay(state, snapshot, proxy.name, url),
                         std::move(proxy));
    std::sort(keyed.begin(), keyed.end(),
              [](const auto& a, const auto& b) { return a.first.compareTo(b.first) < 0; });
    group.all.clear();
    for (auto& [delay, proxy] : keyed) group.all.push_back(std::move(proxy));
  }
  return groups;
}

async::Future<std::vector<Group>> toGroupsTask(ComputeGroupsState state,
                                               DelayStateOf delayStateOf) {
  // State and resolver move into the task, so the resolver is called on the worker, not on the
  // caller's thread.
  return async::WorkerPool::shared().run(
      [state = std::move(state), delayStateOf = std::move(delayStateOf)]() {
        return buildGroups(state, delayStateOf);
      });
}

}  // namespace tw::core
