// The custom-profile import reader: a configuration document's bytes turned into the plan of what
// to create and replace in one custom profile, with every name chosen and every reference
// rewritten.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "models/clash/profile_overrides.h"
#include "models/clash/proxy_group.h"
#include "models/clash/rule.h"
#include "record/json.h"
#include "providers/import/custom_import_exception.h"

namespace tw {

// Where a provider comes from: its age secret key (often empty) and URL.
struct ProviderSource {
  std::string ageSecretKey;
  std::string url;
  bool operator==(const ProviderSource&) const = default;
};
// Sources in the library's order, each mapped to the label of its item.
using ProviderSources = std::vector<std::pair<ProviderSource, std::string>>;

// What the reader needs to know of the library; copied into the worker.
struct CustomImportSnapshot {
  std::set<std::string> groupNames;  // groups of every custom profile but the target
  std::set<std::string> profileLabels;
  ProviderSources profileSources;
  std::vector<Json> proxies;  // stored custom proxy definitions, in list order
  std::set<std::string> ruleProviderLabels;
  ProviderSources ruleProviderSources;
};

struct ImportedProvider {
  std::string ageSecretKey;
  std::string content;  // inline content as YAML, else empty
  std::string label;
  std::string url;  // empty unless fetched over HTTP
  bool operator==(const ImportedProvider&) const = default;
};

struct CustomProfileImport {
  std::vector<ImportedProvider> proxyProviders;
  std::vector<ImportedProvider> ruleProviders;
  std::vector<Json> proxies;                   // final "name", no "dialer-proxy"
  std::map<std::string, std::string> dialers;  // proxy name to the name of its dialer proxy
  std::vector<ProxyGroup> groups;
  std::vector<Rule> rules;  // without SUB-RULE rules
  ProfileOverrides overrides;
  int64_t droppedSubRules = 0;
};

// Throws CustomImportException for a document that cannot be imported; other failures pass.
CustomProfileImport readCustomProfileImport(const CustomImportSnapshot& snapshot,
                                            std::string_view bytes);

// The names no new proxy may take.
const std::vector<std::string>& builtInPolicyNames();

}  // namespace tw
