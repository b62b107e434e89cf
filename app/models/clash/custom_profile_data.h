// CustomProfileData and CustomProfileIssues: what the custom-profile checks read and find.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "models/clash/custom_issue.h"
#include "models/clash/proxy_group.h"
#include "record/ordered_map.h"

namespace tw {

struct CustomProfileData {
  std::vector<ProxyGroup> proxyGroups;
  std::set<std::string> proxyProviders;
  std::set<std::string> ruleProviders;
  // Built-in policies and the names of all the profile's groups.
  std::set<std::string> ruleTargets;
  // Names of all custom proxies.
  std::set<std::string> proxies;
  OrderedMap<std::string> dialers;

  bool operator==(const CustomProfileData& o) const {
    return proxyGroups == o.proxyGroups && proxyProviders == o.proxyProviders &&
           ruleProviders == o.ruleProviders && ruleTargets == o.ruleTargets &&
           proxies == o.proxies && dialers == o.dialers;
  }

  // The custom proxies some group lists, in group then member order; computed once per value.
  const std::vector<std::string>& namedProxies() const;
  // In ruleTargets, "GLOBAL", or a named proxy.
  bool isRuleTarget(const std::string& name) const;

 private:
  struct Cache {
    std::once_flag once;
    std::vector<std::string> named;
  };
  // A copy may be edited before use (copy plus assignment), so it starts with a fresh cache.
  struct CacheSlot {
    std::unique_ptr<Cache> cache = std::make_unique<Cache>();
    CacheSlot() = default;
    CacheSlot(const CacheSlot&) : CacheSlot() {}
    CacheSlot& operator=(const CacheSlot&) {
      cache = std::make_unique<Cache>();
      return *this;
    }
  };
  CacheSlot cache_;
};

struct CustomProfileIssues {
  std::map<int64_t, std::vector<CustomIssue>> proxyGroups;
  std::map<int64_t, std::vector<CustomIssue>> rules;
  std::map<int64_t, std::vector<CustomIssue>> dialers;
  std::vector<CustomIssue> dns;
  std::vector<CustomIssue> ntp;

  bool operator==(const CustomProfileIssues&) const = default;
  bool empty() const {
    return proxyGroups.empty() && rules.empty() && dialers.empty() && dns.empty() && ntp.empty();
  }
};

}  // namespace tw
