#include "models/clash/custom_profile_data.h"

#include <algorithm>

namespace tw {

const std::vector<std::string>& CustomProfileData::namedProxies() const {
  std::call_once(cache_.cache->once, [this] {
    for (const auto& g : proxyGroups) {
      if (!g.proxies) continue;
      for (const auto& name : *g.proxies) {
        if (!proxies.count(name)) continue;
        if (std::find(cache_.cache->named.begin(), cache_.cache->named.end(), name) ==
            cache_.cache->named.end())
          cache_.cache->named.push_back(name);
      }
    }
  });
  return cache_.cache->named;
}

bool CustomProfileData::isRuleTarget(const std::string& name) const {
  if (ruleTargets.count(name) || name == "GLOBAL") return true;
  const auto& named = namedProxies();
  return std::find(named.begin(), named.end(), name) != named.end();
}

}  // namespace tw
