// RunningConfig: a loaded configuration indexed for the core's work: proxies, groups, rules,
// routing.
#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace standin {

// A configuration the core cannot run; the text is what the client shows.
class ConfigError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ProxyEntry {
  std::string name;
  std::string type;      // the config's type name: "ss", "vmess", "direct" ...
  std::string provider;  // the provider it came from, empty for the config's own
  bool udp = false;
  nlohmann::ordered_json definition;  // as written; null for the built-in policies
};

// A group member: a name of the configuration's own (proxies, groups, built-ins) when `provider`
// is empty, else that provider's proxy. Each provider keeps its own names, so two providers may
// both hold a "HK 01", and one may hold a proxy named like one of the configuration's.
struct GroupMember {
  std::string name;
  std::string provider;
  bool operator==(const GroupMember&) const = default;
};

struct GroupEntry {
  std::string name;
  std::string type;  // "select", "url-test", "fallback", "load-balance", "relay"
  std::vector<GroupMember> members;
  std::string testUrl;
  std::int64_t timeout = 0;  // ms of a health check, 0 when unset
  bool hidden = false;
  std::string icon;

  // The names as the core reports them; a selection names a member by these.
  std::vector<std::string> memberNames() const;
  // The first member of that name, as a selection of it means; null when none has it.
  const GroupMember* member(const std::string& name) const;
};

struct RuleEntry {
  std::string kind;  // upper case: "DOMAIN-SUFFIX", "MATCH" ...
  std::string payload;
  std::string target;
};

struct ProviderEntry {
  std::string name;
  std::string kind;     // "Proxy" or "Rule"
  std::string vehicle;  // "HTTP", "File" or "Inline"
  std::string path;     // absolute, empty for inline
  std::string url;
  std::string behavior;  // rule providers
  std::int64_t count = 0;
  std::string updatedAt;  // ISO 8601, empty before the first load
};

// Where one connection goes: the chain from the rule's target to the exit, and the exit.
struct Route {
  std::vector<std::string> chain;  // rule target first, exit last
  std::string exit;                // "DIRECT", "REJECT" or an outbound name
  std::string exitType;            // the exit's config type
  std::string exitProvider;        // the provider holding the exit, empty for the config's own
  std::string rule = "MATCH";
  std::string rulePayload;
};

class RunningConfig {
 public:
  // Indexes `config` (a map); throws ConfigError naming the first problem.
  // `providerProxies` adds the proxies that proxy providers hold, by provider name.
  static RunningConfig build(
      nlohmann::ordered_json config,
      const std::map<std::string, std::vector<nlohmann::ordered_json>>& providerProxies = {});

  const nlohmann::ordered_json& config() const { return config_; }
  nlohmann::ordered_json& config() { return config_; }
  const std::vector<ProxyEntry>& proxies() const { return proxies_; }
  const std::vector<GroupEntry>& groups() const { return groups_; }
  const std::vector<RuleEntry>& rules() const { return rules_; }
  const std::vector<ProviderEntry>& providers() const { return providers_; }
  std::vector<ProviderEntry>& providers() { return providers_; }

  // A name as the configuration's own name space reads it: its proxies and the built-ins, then
  // (leniently) the first provider that holds a proxy of that name.
  const ProxyEntry* proxy(const std::string& name) const;
  // That provider's proxy of that name; an empty provider reads as proxy(name).
  const ProxyEntry* proxyOf(const std::string& provider, const std::string& name) const;
  const GroupEntry* group(const std::string& name) const;
  bool knows(const std::string& name) const { return proxy(name) || group(name); }
  std::string mode() const;

  // The member a group uses now: the pinned selection when it is a member, else the fastest
  // measured member for url-test, else the first.
  std::string current(const GroupEntry& group, const std::map<std::string, std::string>& pinned,
                      const std::map<std::string, std::int64_t>& delays) const;
  GroupMember currentMember(const GroupEntry& group,
                            const std::map<std::string, std::string>& pinned,
                            const std::map<std::string, std::int64_t>& delays) const;
  // Follows groups from `name` to an exit.
  Route resolve(const std::string& name, const std::map<std::string, std::string>& pinned,
                const std::map<std::string, std::int64_t>& delays) const;
  // The route of a host by the mode and the rules ("GLOBAL" in global mode, DIRECT in direct mode).
  Route route(const std::string& host, const std::map<std::string, std::string>& pinned,
              const std::map<std::string, std::int64_t>& delays) const;

 private:
  static RunningConfig buildChecked(
      nlohmann::ordered_json config,
      const std::map<std::string, std::vector<nlohmann::ordered_json>>& providerProxies);

  nlohmann::ordered_json config_ = nlohmann::ordered_json::object();
  std::vector<ProxyEntry> proxies_;
  std::vector<GroupEntry> groups_;
  std::vector<RuleEntry> rules_;
  std::vector<ProviderEntry> providers_;
  // Indexes into proxies_: the configuration's own names, each provider's, and the first
  // provider's of a name the configuration does not have itself.
  std::unordered_map<std::string, std::size_t> ownIndex_;
  std::map<std::pair<std::string, std::string>, std::size_t> providerIndex_;
  std::unordered_map<std::string, std::size_t> sharedIndex_;
  std::unordered_map<std::string, std::size_t> groupIndex_;
};

// Built-in policies every configuration has.
bool isBuiltinPolicy(const std::string& name);
// Splits one rule line; throws ConfigError on a malformed line. Logical rules keep their payload
// whole.
RuleEntry parseRule(const std::string& line);
// Whether a rule matches a host (domain or address); rules the stand-in cannot evaluate never
// match.
bool ruleMatches(const RuleEntry& rule, const std::string& host);

}  // namespace standin
