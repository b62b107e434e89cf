// MigrationData: the settings and every table's rows, as migration, legacy reading and restore hand
// them on.
#pragma once

#include <optional>
#include <vector>

#include "models/app/clash_provider.h"
#include "models/app/profile.h"
#include "models/app/script.h"
#include "models/clash/custom_proxy.h"
#include "models/clash/proxy_dialer.h"
#include "models/clash/proxy_group.h"
#include "models/clash/rule.h"
#include "record/json.h"

namespace tw {

struct MigrationData {
  std::optional<Json> configMap;  // the settings document as a JSON object; none for none
  std::vector<Rule> rules;        // global and per profile
  std::vector<Script> scripts;
  std::vector<Profile> profiles;
  std::vector<DisabledRule> disabledRules;
  std::vector<ProxyGroup> proxyGroups;
  std::vector<ClashProvider> clashProviders;
  std::vector<CustomProxy> customProxies;
  std::vector<ProxyDialer> proxyDialers;

  bool operator==(const MigrationData&) const = default;
  // No rows in any list (the settings may still be there).
  bool rowsEmpty() const {
    return rules.empty() && scripts.empty() && profiles.empty() && disabledRules.empty() &&
           proxyGroups.empty() && clashProviders.empty() && customProxies.empty() &&
           proxyDialers.empty();
  }
};

}  // namespace tw
