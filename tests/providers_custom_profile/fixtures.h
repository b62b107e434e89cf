// Small builders for groups, proxies and validation contexts.
#pragma once

#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "models/clash/custom_proxy.h"
#include "models/clash/proxy_group.h"
#include "providers/custom_profile/profile_context.h"

namespace tw::testing_fixtures {

// Builds the in-memory inputs for tests of group, dialer and profile logic. The single-object
// builders fill only the fields a test needs and leave the rest at their defaults, while context
// combines them: it makes a proxy per pool name, turns dialer names into ids and passes everything
// through buildCustomProfileData.
inline ProxyGroup group(int64_t id, std::string name, std::vector<std::string> members) {
  ProxyGroup g;
  g.id = id;
  g.name = std::move(name);
  g.proxies = std::move(members);
  return g;
}

inline CustomProxy proxy(int64_t id, const std::string& name,
                         const std::string& server = "1.2.3.4") {
  CustomProxy p;
  p.id = id;
  p.definition = Json::object();
  p.definition["name"] = name;
  p.definition["type"] = "ss";
  p.definition["server"] = server;
  return p;
}

inline DialerLinks links(std::initializer_list<std::pair<std::string, std::string>> entries) {
  DialerLinks l;
  for (const auto& [k, v] : entries) l.set(k, v);
  return l;
}

// Pool proxies get ids 1000, 1001, ...; dialers by proxy name.
inline std::shared_ptr<const CustomProfileContext> context(
    std::vector<ProxyGroup> groups, const std::vector<std::string>& pool,
    std::initializer_list<std::pair<std::string, std::string>> dialers = {},
    std::set<std::string> proxyProviders = {}, std::set<std::string> ruleProviders = {}) {
  std::vector<CustomProxy> proxies;
  std::map<int64_t, std::string> byId;
  for (size_t i = 0; i < pool.size(); ++i)
    proxies.push_back(proxy(1000 + static_cast<int64_t>(i), pool[i]));
  // Callers name the dialing proxy, but the data is keyed by id. With the pool {"A", "B"}, the
  // entry {"B", "G"} becomes byId[1001] = "G". A name outside the pool adds nothing, and a name
  // that stands twice in the pool gives the link to both proxies.
  for (const auto& [name, target] : dialers)
    for (const auto& p : proxies)
      if (p.name() == name) byId[p.id] = target;
  return CustomProfileContext::of(
      buildCustomProfileData(groups, proxies, byId, proxyProviders, ruleProviders));
}

}  // namespace tw::testing_fixtures
