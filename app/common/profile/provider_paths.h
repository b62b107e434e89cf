// Provider files of a profile stay inside the data folder: a profile from outside names
// "rule-providers" and "proxy-providers" with a "path" the core would write to or read from.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "yaml/yaml_value.h"
#include "record/json.h"

namespace tw {

struct ProviderPlaces {
  // The data folder, which is the core's home: relative provider paths count from it.
  std::string homePath;
  // The profile's own provider folder; downloaded providers get a hashed file in it.
  std::string providersPath;
};

// The file a downloaded provider of this profile is kept in: the MD5 of its section, name and
// URL, so a new URL gives a new file and no two providers share one.
std::string providerCacheFile(const ProviderPlaces& places, const std::string& section,
                              const std::string& name, const std::string& url);

struct ConfinedProviders {
  // "section" and name of every entry that was rewritten: the overlay must carry them.
  std::vector<std::pair<std::string, std::string>> changed;
  // "section/name" of each entry replaced because its file lay outside the data folder.
  std::vector<std::string> dropped;
};

// Confines every provider of `config` the client did not put there itself (`injected*` name
// those): an "http" provider gets its cache file, an "inline" one loses any path, and one whose
// file lies outside the data folder (after ".." and symlinks) is replaced by an empty inline
// provider, so the groups and rules naming it still load. Odd shapes are left to the core, which
// refuses them itself.
ConfinedProviders confineProviderPaths(YamlMap& config, const ProviderPlaces& places,
                                       const Json& injectedProxies, const Json& injectedRules);

}  // namespace tw
