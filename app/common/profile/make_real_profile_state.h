// MakeRealProfileState: the copied input of the profile-processing worker; and what it yields.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "yaml/yaml_value.h"
#include "models/clash/patch_clash_config.h"
#include "models/clash/profile_overrides.h"
#include "models/clash/proxy_group.h"
#include "models/clash/rule.h"
#include "record/json.h"

namespace tw {

struct MakeRealProfileState {
  std::string profilesPath;
  int64_t profileId = 0;
  // The data folder (the core's home) and this profile's provider folder: every provider file
  // of the profile is kept inside them.
  std::string homePath;
  std::string providersPath;
  // A YAML tree, not Json: a subscription's tree holds hundreds of thousands of nodes and
  // ordered Json looks keys up linearly.
  YamlValue rawConfig = YamlMap{};
  PatchClashConfig realPatchConfig;
  ProfileOverrides overrides;
  bool bypassPrivateRoute = true;
  bool keepEmptyDnsOverrides = true;
  bool appendSystemDns = false;
  std::vector<ProxyGroup> proxyGroups;
  std::vector<Rule> rules;
  std::vector<Rule> addedRules;
  std::string defaultUA;
  std::vector<std::string> authentication;
  Json injectedProxyProviders = Json::object();
  Json injectedRuleProviders = Json::object();
  std::optional<std::string> matchTarget;
  bool safeMode = false;
  // The core reads the profile file itself: only the overlay is generated.
  bool withBase = false;
  // A profile built in the client: its groups and rules come from the records above.
  bool builtInClient = false;

  bool operator==(const MakeRealProfileState&) const = default;
};

struct ProfileCounts {
  int64_t groups = 0;
  int64_t proxies = 0;
  int64_t rules = 0;
  bool operator==(const ProfileCounts&) const = default;
};

struct MakeRealProfileResult {
  ProfileCounts counts;
  std::string md5;
  std::string yaml;
  // "section/name" of the profile's providers left out for a file outside the data folder.
  std::vector<std::string> droppedProviders;
  bool operator==(const MakeRealProfileResult&) const = default;
};

}  // namespace tw
