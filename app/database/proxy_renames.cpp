/*
 * Carries a new proxy or group name through the custom profiles. Group, rule and dialer rows are
 * written straight away on the given connection, while overrides and picks are left to a returned
 * function that the caller applies to the profile.
 */
#include "database/proxy_renames.h"

#include <map>
#include <vector>

#include "database/dialers_dao.h"
#include "database/profiles_dao.h"
#include "database/proxy_groups_dao.h"
#include "database/rules_dao.h"
#include "models/clash/references.h"

namespace tw::db {

std::optional<ProfileRewrite> renameProxyIn(sql::Connection& c, std::int64_t profileId,
                                            const std::string& newName, const std::string& oldName,
                                            bool group) {
  const auto groups = ProxyGroupsDao::forProfile(c, profileId);
  if (!group) {
    for (const auto& g : groups)
      if (g.name == oldName || g.name == newName) return std::nullopt;
  }
  const NameRenames renames{{oldName, newName}};
  ProxyGroupsDao::rewrite(c, groups,
                          [&](const ProxyGroup& g) { return renamedProxies(g, renames); });
  RulesDao::renameRuleTarget(c, profileId, newName, oldName);
  ProxyDialersDao::renameTarget(c, profileId, newName, oldName);
  // `groups` was read before the rewrite, so these member lists still hold the old name. A group
  // without a proxy list counts as an empty one.
  std::map<std::string, std::vector<std::string>> members;
  for (const auto& g : groups) members[g.name] = g.proxies.value_or(std::vector<std::string>{});
  // Everything is captured by value, since the function runs after this call has returned.
  return [renames, group, members](const Profile& profile) {
    Profile p = profile;
    p.overrides = renamedProxies(p.overrides, renames);
    return renamedPicks(p, renames, group, members);
  };
}

ProfileRewrites renameProxyEverywhere(sql::Connection& c, const std::string& newName,
                                      const std::string& oldName) {
  ProfileRewrites out;
  // A profile that yields nullopt gets no entry in the map.
  for (std::int64_t id : ProfilesDao::customIds(c))
    if (auto rewrite = renameProxyIn(c, id, newName, oldName)) out[id] = std::move(*rewrite);
  return out;
}

}  // namespace tw::db
