// Names and records for duplicated proxy groups: "Auto" copies to "Auto-01", then "Auto-02".
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "models/clash/proxy_group.h"

namespace tw {

// The built-in targets a copy never takes, in the order the section lists them.
const std::vector<std::string>& groupCopyBuiltinNames();
// The name without one trailing "-" and two or more digits: "Auto-007" → "Auto", "HK-2" stays.
std::string groupCopyBase(std::string_view name);
// The first free base-01, base-02 … base-99, base-100; the chosen name joins `taken`, so one
// set keeps a batch of copies distinct.
std::string groupCopyName(std::string_view name, std::unordered_set<std::string>& taken);
// Built-ins, the custom proxies (when loaded) and every group of the profile.
std::unordered_set<std::string> groupCopyTakenNames(
    const std::vector<ProxyGroup>& groups,
    const std::optional<std::vector<std::string>>& customProxyNames);

struct GroupCopy {
  int64_t sourceId = 0;
  ProxyGroup copy;
};
// One copy per selected group in list order, each with a new id and a free name; every other
// field stays as it was.
std::vector<GroupCopy> groupCopies(const std::vector<ProxyGroup>& groups,
                                   const std::set<int64_t>& ids,
                                   const std::optional<std::vector<std::string>>& customProxyNames,
                                   const std::function<int64_t()>& newId);

}  // namespace tw
