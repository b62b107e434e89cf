// SetupState: everything a set-up of one profile reads from the stored data.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "enum/profile_enums.h"
#include "models/app/clash_provider.h"
#include "models/app/script.h"
#include "models/clash/custom_proxy.h"
#include "models/clash/profile_overrides.h"
#include "models/clash/proxy_group.h"
#include "models/clash/rule.h"

namespace tw {

// Built whole by the set-up state of a profile id and consumed by the set-up action; a changed
// value (any field) reruns the set-up. Without a profile every collection stays empty.
struct SetupState {
  std::optional<int64_t> profileId;
  std::optional<int64_t> profileLastUpdateDate;  // epochMillisFloor of the profile's lastUpdateDate
  ProfileType profileType = ProfileType::file;
  ExtendType extendType = ExtendType::standard;
  std::vector<Rule> rules;              // custom profiles only
  std::vector<ProxyGroup> proxyGroups;  // custom profiles only
  std::vector<Rule> addedRules;         // file or subscription profiles extended by added rules
  std::optional<Script> script;         // profiles extended by a script that names one
  ProfileOverrides overrides;
  std::vector<ClashProvider> clashProviders;        // custom profiles only
  std::map<std::string, int64_t> profileProviders;  // real label -> profile id; custom only
  std::vector<CustomProxy> appProxies;              // custom profiles only
  std::map<int64_t, std::string> proxyDialers;      // custom proxy id -> dialer proxy name
  std::optional<std::string> matchTarget;

  bool operator==(const SetupState&) const = default;
};

}  // namespace tw
