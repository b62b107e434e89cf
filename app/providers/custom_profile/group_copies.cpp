/*
 * Builds copies of selected groups under names that are still free. The set of taken names is
 * filled once for the batch and grows with each name chosen, so a later copy steps past the names
 * given to earlier ones.
 */
#include "providers/custom_profile/group_copies.h"

#include "providers/custom_profile/proxy_naming.h"

namespace tw {

const std::vector<std::string>& groupCopyBuiltinNames() {
  static const std::vector<std::string> names = {"DIRECT",     "REJECT", "REJECT-DROP",
                                                 "COMPATIBLE", "PASS",   "PASS-RULE"};
  return names;
}

std::string groupCopyBase(std::string_view name) {
  size_t digits = 0;
  while (digits < name.size() && name[name.size() - 1 - digits] >= '0' &&
         name[name.size() - 1 - digits] <= '9')
    ++digits;
  // The test for a name made of digits alone must come before the index, which would otherwise
  // wrap below zero. "Auto-007" has three digits behind a "-" and is cut, while "Auto07" stays
  // whole for lack of one.
  if (digits < 2 || digits == name.size() || name[name.size() - 1 - digits] != '-')
    return std::string(name);
  return std::string(name.substr(0, name.size() - 1 - digits));
}

std::string groupCopyName(std::string_view name, std::unordered_set<std::string>& taken) {
  const std::string base = groupCopyBase(name);
  for (long long n = 1;; ++n) {
    std::string candidate = numberedName(base, n);
    // A single insert both tests the name and claims it: with "Auto-01" taken, copying either
    // "Auto" or "Auto-01" gives "Auto-02".
    if (taken.insert(candidate).second) return candidate;
  }
}

std::unordered_set<std::string> groupCopyTakenNames(
    const std::vector<ProxyGroup>& groups,
    const std::optional<std::vector<std::string>>& customProxyNames) {
  std::unordered_set<std::string> taken(groupCopyBuiltinNames().begin(),
                                        groupCopyBuiltinNames().end());
  if (customProxyNames) taken.insert(customProxyNames->begin(), customProxyNames->end());
  for (const auto& g : groups) taken.insert(g.name);
  return taken;
}

std::vector<GroupCopy> groupCopies(const std::vector<ProxyGroup>& groups,
                                   const std::set<int64_t>& ids,
                                   const std::optional<std::vector<std::string>>& customProxyNames,
                                   const std::function<int64_t()>& newId) {
  auto taken = groupCopyTakenNames(groups, customProxyNames);
  std::vector<GroupCopy> out;
  // The walk follows the groups, not the ids, which gives list order; an id that matches no group
  // yields no copy.
  for (const auto& g : groups) {
    if (!ids.count(g.id)) continue;
    ProxyGroup copy = g;
    copy.id = newId();
    copy.name = groupCopyName(g.name, taken);
    out.push_back({g.id, std::move(copy)});
  }
  return out;
}

}  // namespace tw
