// Name references: finding and renaming proxies, rule sets and providers inside configuration
// texts.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "models/clash/profile_overrides.h"
#include "models/clash/proxy_group.h"
#include "models/clash/rule.h"

namespace tw {

struct Profile;

// Old name to new name; lookups are exact. A rename compares whole names: "HK" never touches
// "HK-2".
using NameRenames = std::unordered_map<std::string, std::string>;

// Rule-set names the overrides need (only sections whose override key is chosen), in discovery
// order.
std::vector<std::string> overridesRuleSets(const ProfileOverrides& o);
// Proxies the chosen DNS servers dial through.
std::vector<std::string> overridesDnsProxies(const ProfileOverrides& o);
// The chosen, non-empty NTP dialer proxy.
std::optional<std::string> overridesNtpProxy(const ProfileOverrides& o);
// Renames rewrite every field they cover, chosen or not; key sets stay.
ProfileOverrides renamedRuleSets(const ProfileOverrides& o, const NameRenames& renames);
ProfileOverrides renamedProxies(const ProfileOverrides& o, const NameRenames& renames);
ProfileOverrides renamedProxyProviders(const ProfileOverrides& o, const NameRenames& renames);

std::vector<std::string> ruleRuleSets(const Rule& r);
Rule renamedRuleSets(const Rule& r, const NameRenames& renames);

// Members, default selection and empty fallback; the group's own name and `use` stay.
ProxyGroup renamedProxies(const ProxyGroup& g, const NameRenames& renames);

// The selections, current group and unfolded groups of a profile. `groupsRenamed` says the
// renamed names are groups; `members` holds each group's member list before the rename.
Profile renamedPicks(const Profile& p, const NameRenames& renames, bool groupsRenamed,
                     const std::map<std::string, std::vector<std::string>>& members);

// The proxies one DNS server text names: a tailscale/easytier host, then the "#" dial proxy.
std::vector<std::string> dnsServerProxies(const std::string& server);
std::string renamedDnsServer(const std::string& server, const NameRenames& renames);

// The candidates that groups (members, default selection), rule targets, dialer targets or the
// DNS and NTP overrides use, in candidate order.
std::vector<std::string> proxyNamesInUse(const std::vector<std::string>& candidates,
                                         const std::vector<std::string>& dialerTargets,
                                         const std::vector<ProxyGroup>& groups,
                                         const ProfileOverrides& overrides,
                                         const std::vector<std::string>& ruleTargets);

namespace detail {
std::vector<std::string> ruleSetsIn(const std::string& text, bool policyKey = false);
std::string renamedRuleSetsIn(const std::string& text, const NameRenames& renames,
                              bool policyKey = false);
std::string decodedOrSelf(const std::string& text);
// A name written into a server's "#" fragment: every character that would change the fragment's
// parameters, the server list or the text's lines is percent-encoded.
std::string encodeFragmentName(const std::string& name);
}  // namespace detail

}  // namespace tw
