#include "providers/setup/app_proxies_payload.h"

#include <unordered_set>

#include "base/common_print.h"
#include "providers/custom_profile/loop_analysis.h"

namespace tw {

std::vector<Json> appProxiesPayload(const std::vector<CustomProxy>& proxies,
                                    const std::map<int64_t, std::string>& dialers,
                                    const std::vector<ProxyGroup>& groups) {
  std::unordered_set<std::string> members;
  for (const auto& g : groups)
    if (g.proxies) members.insert(g.proxies->begin(), g.proxies->end());
  DialerLinks links;
  for (const auto& p : proxies) {
    const std::string name = p.name();
    if (!members.count(name)) continue;
    if (auto it = dialers.find(p.id); it != dialers.end()) links.set(name, it->second);
  }
  const detail::DialLoops loops(groups, links);
  std::vector<Json> out;
  for (const auto& p : proxies) {
    const std::string name = p.name();
    if (!members.count(name)) continue;
    Json definition = p.definition;
    const std::string* target = links.find(name);
    if (target && !loops.loopingProxies.contains(name)) {
      definition["dialer-proxy"] = *target;
    } else {
      if (definition.is_object()) definition.erase("dialer-proxy");
      if (target)
        commonPrint().log("Dropped the dialer of " + name + ": " + *target + " leads back to it",
                          LogLevel::warning);
    }
    out.push_back(std::move(definition));
  }
  return out;
}

}  // namespace tw
