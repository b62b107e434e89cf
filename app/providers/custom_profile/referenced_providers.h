// The providers a profile built in the client refers to: the library profiles its groups use and
// the rule providers its rules and overrides name. The page's count and the providers list both
// come from here, so they always agree.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "models/clash/profile_overrides.h"
#include "models/clash/proxy_group.h"
#include "models/clash/rule.h"
#include "platform/state/family.h"
#include "platform/state/provider.h"

namespace tw {

struct ReferencedProviders {
  // Each name once, in the order it first appears.
  std::vector<std::string> proxyProviders;
  std::vector<std::string> ruleProviders;
  bool operator==(const ReferencedProviders&) const = default;
};

// Proxy providers: each group's `use`, groups in list order. Rule providers: each rule's rule
// sets in list order, then those of the overrides not yet named.
ReferencedProviders referencedProvidersOf(const std::vector<ProxyGroup>& groups,
                                          const std::vector<Rule>& rules,
                                          const std::vector<std::string>& overrideRuleSets);

// By profile id; a list still loading counts as empty and a missing profile adds no override
// names. Notifies only when the result changes. Released when unwatched.
extern const state::Family<int64_t, state::Provider<ReferencedProviders>>
    referencedProvidersProvider;

}  // namespace tw
