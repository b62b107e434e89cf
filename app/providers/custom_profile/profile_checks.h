// The checks of a profile built in the client: per group, rule, proxy and dialer link, and for a
// whole profile.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "models/clash/custom_issue.h"
#include "models/clash/custom_profile_data.h"
#include "models/clash/custom_proxy.h"
#include "models/clash/profile_overrides.h"
#include "models/clash/proxy_group.h"
#include "models/clash/rule.h"
#include "providers/custom_profile/profile_context.h"

namespace tw {

// Names a proxy group may not bear (and an empty fallback may always name).
bool isGroupReservedName(const std::string& name);
// The group names and "GLOBAL": names a custom proxy may not bear.
bool isProxyReservedName(const std::string& name);

// The checks report; they block nothing. A group is tested as stored when it is one of the
// context's own group objects and its name is unique among them; any other group (an edited
// copy) is tested against the stored groups with other ids plus itself.
std::vector<CustomIssue> proxyGroupIssues(const ProxyGroup& group,
                                          const CustomProfileContext& context);
// At most one issue: payload, then rule sets, then sub-rule, then target.
std::vector<CustomIssue> customRuleIssues(const Rule& rule, const CustomProfileContext& context);
// At most one issue. A target other than the stored one (being chosen) gets a fresh search.
std::vector<CustomIssue> proxyDialerIssues(const CustomProxy& proxy,
                                           const std::optional<std::string>& target,
                                           const CustomProfileContext& context);
// `sameName` holds the proxies to compare names with (usually those bearing the same name).
std::vector<CustomIssue> customProxyIssues(
    const CustomProxy& proxy, const std::unordered_set<std::string>& groupNames,
    const std::vector<const CustomProxy*>& sameName,
    const std::optional<std::string>& coreError = std::nullopt);

// Every issue of one profile: DNS, groups, rules, dialer links of named proxies, NTP.
CustomProfileIssues customProfileIssues(const CustomProfileContext& context,
                                        const std::vector<CustomProxy>& pool,
                                        const std::vector<Rule>& rules,
                                        const ProfileOverrides& overrides);

// Issues of each pool proxy, in pool order, keyed by proxy id; only non-empty lists.
using ProxyIssueList = std::vector<std::pair<int64_t, std::vector<CustomIssue>>>;
ProxyIssueList customProxyListIssues(const std::vector<CustomProxy>& pool,
                                     const std::unordered_map<int64_t, std::string>& coreErrors,
                                     const std::unordered_set<std::string>& groupNames);

}  // namespace tw
