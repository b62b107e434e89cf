/*
 * Turns a JSON configuration into indexed entries and answers from them which exit a host's
 * connection takes. Building runs in a fixed order, since each step checks names against what
 * earlier steps stored: built-in policies, own proxies, providers with their proxies, groups,
 * GLOBAL, then rules. Entries sit in vectors while the maps hold positions in them, so lookups
 * return pointers that last only while those vectors stay unchanged. Routing picks a target by
 * mode or by the first matching rule, then walks from group to chosen member until a name is no
 * group. Selections and measured delays come from the caller with each query.
 */
#include "running_config.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <set>

#include "group_filters.h"
#include "loose_scalars.h"
#include "proxy_checks.h"
#include "text_util.h"

namespace standin {
namespace {

using Json = nlohmann::ordered_json;

// buildChecked gives each of these names a proxy entry, so group members and rules can name them
// like any proxy, and it refuses a profile's proxy or group that reuses one.
const std::set<std::string> kBuiltins = {"DIRECT", "REJECT",    "REJECT-DROP",
                                         "PASS",   "PASS-RULE", "COMPATIBLE"};
// Compared with the lower-cased type of a group, so a profile may write "URL-Test".
const std::set<std::string> kGroupTypes = {"select", "url-test", "fallback", "load-balance",
                                           "relay"};

// Rule kinds a profile may carry; the stand-in evaluates only a few of them.
const std::set<std::string> kRuleKinds = {"DOMAIN",
                                          "DOMAIN-SUFFIX",
                                          "DOMAIN-KEYWORD",
                                          "DOMAIN-REGEX",
                                          "DOMAIN-WILDCARD",
                                          "GEOSITE",
                                          "GEOIP",
                                          "SRC-GEOIP",
                                          "IP-ASN",
                                          "SRC-IP-ASN",
                                          "IP-CIDR",
                                          "IP-CIDR6",
                                          "IP-SUFFIX",
                                          "SRC-IP-CIDR",
                                          "SRC-IP-SUFFIX",
                                          "SRC-PORT",
                                          "DST-PORT",
                                          "IN-PORT",
                                          "IN-TYPE",
                                          "IN-USER",
                                          "IN-NAME",
                                          "REMATCH-NAME",
                                          "PROCESS-NAME",
                                          "PROCESS-PATH",
                                          "PROCESS-NAME-REGEX",
                                          "PROCESS-PATH-REGEX",
                                          "PROCESS-NAME-WILDCARD",
                                          "PROCESS-PATH-WILDCARD",
                                          "UID",
                                          "NETWORK",
                                          "DSCP",
                                          "RULE-SET",
                                          "AND",
                                          "OR",
                                          "NOT",
                                          "SUB-RULE",
                                          "MATCH",
                                          "FINAL"};

// Options that may follow a target. Outside MATCH, FINAL and the logical kinds, parseRule takes
// one of these in the target's place as a sign that the target was left out, so a proxy called
// "src" cannot be the target there.
const std::set<std::string> kNoTargetOptions = {"no-resolve", "src"};

// A missing key and a value that is no string both read as empty text, without an error. A caller
// that needs the value must test for empty itself.
std::string textOf(const Json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Parses an address and prefix; false when `text` is no CIDR.
bool parseCidr(const std::string& text, int& family, unsigned char (&bytes)[16], int& bits) {
  // Without a slash, substr(0, npos) takes the whole text as the address.
  const auto slash = text.find('/');
  const std::string address = text.substr(0, slash);
  // A colon appears in every IPv6 address and in no IPv4 one, so it picks the family. For IPv4,
  // inet_pton fills only the first 4 of the 16 bytes.
  family = address.find(':') != std::string::npos ? AF_INET6 : AF_INET;
  if (::inet_pton(family, address.c_str(), bytes) != 1) return false;
  const int max = family == AF_INET ? 32 : 128;
  bits = max;
  if (slash != std::string::npos) {
    const std::string prefix = text.substr(slash + 1);
    // At most three digits reach stoi, so it cannot throw or overflow. "/999" passes here and
    // fails the range test at the end.
    if (prefix.empty() || prefix.size() > 3 ||
        !std::all_of(prefix.begin(), prefix.end(), ::isdigit))
      return false;
    bits = std::stoi(prefix);
  }
  return bits >= 0 && bits <= max;
}

// The host is parsed in the range's own family, so a domain name, or an IPv6 address against an
// IPv4 range, gives false instead of an error.
bool cidrContains(const std::string& cidr, const std::string& host) {
  int family = 0, bits = 0;
  unsigned char net[16]{}, address[16]{};
  if (!parseCidr(cidr, family, net, bits) || ::inet_pton(family, host.c_str(), address) != 1)
    return false;
  const int whole = bits / 8;
  if (std::memcmp(net, address, static_cast<std::size_t>(whole)) != 0) return false;
  // Leaving here also keeps the last line in bounds: a /128 has whole = 16, one past the end of
  // both arrays.
  if (bits % 8 == 0) return true;
  const unsigned char mask = static_cast<unsigned char>(0xff << (8 - bits % 8));
  return (net[whole] & mask) == (address[whole] & mask);
}

}  // namespace

// The comparison is exact, so "direct" is not a built-in name although "DIRECT" is.
bool isBuiltinPolicy(const std::string& name) { return kBuiltins.count(name) > 0; }

// Cuts the line at commas from the left: kind, then payload where the kind has one, then target.
// "domain-suffix, example.com, Proxy" gives DOMAIN-SUFFIX, example.com and Proxy. Whether the
// target exists is left to buildChecked, which knows the names.
RuleEntry parseRule(const std::string& line) {
  const std::string text = trimAscii(line);
  const auto comma = text.find(',');
  RuleEntry rule;
  // Without a comma the whole line becomes the kind. The kind is tested before the comma, so a
  // line of random text is reported as an unsupported type, not as a missing target.
  rule.kind = upperAscii(trimAscii(text.substr(0, comma)));
  if (!kRuleKinds.count(rule.kind))
    throw ConfigError("unsupported rule type \"" + rule.kind + "\" in rule \"" + text + "\"");
  if (comma == std::string::npos) throw ConfigError("rule \"" + text + "\" has no target");
  std::string rest = text.substr(comma + 1);
  // These kinds have no payload, so all text after the first comma is the target.
  if (rule.kind == "MATCH" || rule.kind == "FINAL") {
    rule.target = trimAscii(rest);
  } else if (rule.kind == "AND" || rule.kind == "OR" || rule.kind == "NOT") {
    // The payload is one balanced group of parentheses; the target follows it.
    int depth = 0;
    // Stays npos when the parentheses never balance, which the check after the loop turns into an
    // error.
    std::size_t end = std::string::npos;
    // In "((DOMAIN,a.com),(NETWORK,udp)),Proxy" the depth runs 1, 2, 1, 2, 1, 0, and the 0 marks
    // the end of the payload. Cutting at the first comma would split the payload inside its first
    // condition.
    for (std::size_t i = 0; i < rest.size(); ++i) {
      if (rest[i] == '(')
        ++depth;
      else if (rest[i] == ')' && --depth == 0) {
        end = i;
        break;
      }
    }
    // The group must open at the very first character and a comma must follow its closing
    // parenthesis at once. The size test comes before rest[end + 1] so that the index stays inside
    // the text.
    if (rest.empty() || rest[0] != '(' || end == std::string::npos || end + 1 >= rest.size() ||
        rest[end + 1] != ',')
      throw ConfigError("logical rule \"" + text + "\" is malformed");
    rule.payload = rest.substr(0, end + 1);
    // Skips the closing parenthesis and the comma after it. What follows a further comma is
    // dropped from the target.
    rest = rest.substr(end + 2);
    rule.target = trimAscii(rest.substr(0, rest.find(',')));
  } else {
    const auto second = rest.find(',');
    if (second == std::string::npos) throw ConfigError("rule \"" + text + "\" has no target");
    rule.payload = trimAscii(rest.substr(0, second));
    rest = rest.substr(second + 1);
    rule.target = trimAscii(rest.substr(0, rest.find(',')));
    if (kNoTargetOptions.count(rule.target))
      throw ConfigError("rule \"" + text + "\" has no target");
    // The range is parsed here only to refuse a bad one while loading. The bytes are thrown away,
    // and cidrContains parses the payload again for each host.
    if ((rule.kind == "IP-CIDR" || rule.kind == "IP-CIDR6" || rule.kind == "SRC-IP-CIDR")) {
      int family = 0, bits = 0;
      unsigned char bytes[16]{};
      if (!parseCidr(rule.payload, family, bytes, bits))
        throw ConfigError("rule \"" + text + "\" has an invalid address range");
    }
  }
  // Reached by every kind, so a line such as "MATCH," fails here.
  if (rule.target.empty()) throw ConfigError("rule \"" + text + "\" has no target");
  return rule;
}

// The host and the domain payloads are lower-cased before comparing, so letter case never decides
// a match. Kinds without a branch here give false, and route then goes on to the next rule.
bool ruleMatches(const RuleEntry& rule, const std::string& host) {
  const std::string h = lowerAscii(host);
  if (rule.kind == "MATCH" || rule.kind == "FINAL") return true;
  if (rule.kind == "DOMAIN") return h == lowerAscii(rule.payload);
  if (rule.kind == "DOMAIN-SUFFIX") {
    const std::string s = lowerAscii(rule.payload);
    return h == s || (h.size() > s.size() && h.compare(h.size() - s.size(), s.size(), s) == 0 &&
                      h[h.size() - s.size() - 1] == '.');
  }
  if (rule.kind == "DOMAIN-KEYWORD") return h.find(lowerAscii(rule.payload)) != std::string::npos;
  if (rule.kind == "IP-CIDR" || rule.kind == "IP-CIDR6") return cidrContains(rule.payload, h);
  return false;
}

RunningConfig RunningConfig::build(
    Json config, const std::map<std::string, std::vector<Json>>& providerProxies) {
  // A value of a kind no reader here expects is the profile's problem, reported as such.
  try {
    // The configuration is handed over by move, so the document is not copied again on its way
    // into the result.
    return buildChecked(std::move(config), providerProxies);
  } catch (const nlohmann::json::exception& e) {
    throw ConfigError(std::string("the configuration holds a value of the wrong kind: ") +
                      e.what());
  }
}

// Fills `out` step by step and throws at the first problem. The half-built object is local, so a
// failed build leaves the caller with nothing to undo.
RunningConfig RunningConfig::buildChecked(
    Json config, const std::map<std::string, std::vector<Json>>& providerProxies) {
  if (!config.is_object()) throw ConfigError("the configuration is not a map");
  RunningConfig out;
  // Returns a pointer into `config`, which is why `config` may be moved into the result only after
  // the last list has been read. A missing or null key gives nullptr, and callers treat that as an
  // empty list.
  auto listOf = [&](const char* key) -> const Json* {
    const auto it = config.find(key);
    if (it == config.end() || it->is_null()) return nullptr;
    if (!it->is_array()) throw ConfigError(std::string("\"") + key + "\" must be a list");
    return &*it;
  };
  // Shared by the configuration's own proxies (empty provider) and those of providers. Each is
  // checked, stored in proxies_ and indexed in the maps that fit its origin.
  auto addProxy = [&](const Json& definition, const std::string& provider) {
    if (const std::string problem = proxyProblem(definition); !problem.empty())
      throw ConfigError((provider.empty() ? "proxy: " : "proxy of provider " + provider + ": ") +
                        problem);
    const std::string name = textOf(definition, "name");
    ProxyEntry entry{name, lowerAscii(textOf(definition, "type")), provider,
                     switchAt(definition, "udp", false, "proxy " + name), definition};
    // Built-in names and GLOBAL are refused from any origin; resolve relies on this when it tells
    // DIRECT and REJECT by name alone. Only the configuration's own proxies must also differ from
    // each other.
    if (isBuiltinPolicy(entry.name) || entry.name == "GLOBAL" ||
        (provider.empty() && out.ownIndex_.count(entry.name)))
      throw ConfigError("proxy name \"" + entry.name + "\" is used twice or reserved");
    const std::size_t at = out.proxies_.size();
    if (provider.empty()) {
      out.ownIndex_[entry.name] = at;
    } else {
      // A provider's names are its own: a second provider, or the configuration, may use them too.
      out.providerIndex_.emplace(std::make_pair(provider, entry.name), at);
      // emplace keeps the entry that is already there, so the first provider to bring a name stays
      // the one that proxy() falls back to.
      out.sharedIndex_.emplace(entry.name, at);
    }
    out.proxies_.push_back(std::move(entry));
  };
  // The built-ins go in before anything else, so their names are taken when the profile's proxies
  // and groups are checked. Their type is the lower-cased name, for example "reject-drop".
  for (const auto& name : kBuiltins) {
    out.ownIndex_[name] = out.proxies_.size();
    out.proxies_.push_back(ProxyEntry{name, lowerAscii(name), {}, true, nullptr});
  }
  if (const Json* proxies = listOf("proxies"))
    for (const auto& definition : *proxies) addProxy(definition, {});

  // Providers load before groups because a group's "use" and include-all look at the provider
  // proxies stored here.
  for (const char* key : {"proxy-providers", "rule-providers"}) {
    const auto it = config.find(key);
    if (it == config.end() || it->is_null()) continue;
    if (!it->is_object()) throw ConfigError(std::string("\"") + key + "\" must be a map");
    for (const auto& [name, definition] : it->items()) {
      if (!definition.is_object()) throw ConfigError("provider " + name + " is not a map");
      ProviderEntry provider;
      provider.name = name;
      // The first letter tells the two keys apart: "proxy-providers" starts with p,
      // "rule-providers" with r.
      provider.kind = key[0] == 'p' ? "Proxy" : "Rule";
      const std::string type = lowerAscii(textOf(definition, "type"));
      if (type != "http" && type != "file" && type != "inline")
        throw ConfigError("provider " + name + " has an unsupported type \"" + type + "\"");
      provider.vehicle = type == "http" ? "HTTP" : type == "file" ? "File" : "Inline";
      provider.url = textOf(definition, "url");
      provider.path = textOf(definition, "path");
      provider.behavior = textOf(definition, "behavior");
      if (type == "file" && provider.path.empty())
        throw ConfigError("provider " + name + " needs a path");
      if (provider.kind == "Proxy") {
        // A proxy provider without an entry in providerProxies is still listed, with a count of 0,
        // so a group may use it before it has brought any proxies.
        if (const auto held = providerProxies.find(name); held != providerProxies.end()) {
          for (const auto& definition : held->second) addProxy(definition, name);
          provider.count = static_cast<std::int64_t>(held->second.size());
        }
      } else if (const auto payload = definition.find("payload");
                 payload != definition.end() && payload->is_array()) {
        // Only a payload written in the configuration itself is counted here; other rule providers
        // keep 0.
        provider.count = static_cast<std::int64_t>(payload->size());
      }
      out.providers_.push_back(std::move(provider));
    }
  }

  // First of two passes over the groups: it stores and indexes each group without members, and the
  // second pass fills those in.
  const Json* groups = listOf("proxy-groups");
  if (groups)
    for (const auto& definition : *groups) {
      if (!definition.is_object()) throw ConfigError("a proxy group is not a map");
      GroupEntry group;
      group.name = textOf(definition, "name");
      group.type = lowerAscii(textOf(definition, "type"));
      if (group.name.empty()) throw ConfigError("a proxy group has no name");
      if (!kGroupTypes.count(group.type))
        throw ConfigError("proxy group " + group.name + " has an unsupported type \"" + group.type +
                          "\"");
      // Only own proxies, built-ins and earlier groups are checked. A provider's proxy may share a
      // group's name, since its members carry the provider's name with them.
      if (out.ownIndex_.count(group.name) || out.groupIndex_.count(group.name))
        throw ConfigError("proxy group name \"" + group.name + "\" is used twice or reserved");
      group.testUrl = textOf(definition, "url");
      // A negative timeout and one that cannot be read as a number both become 0, the value for
      // unset.
      if (const auto t = definition.find("timeout"); t != definition.end())
        group.timeout = std::max<std::int64_t>(0, looseInt(*t).value_or(0));
      group.hidden = switchAt(definition, "hidden", false, "proxy group " + group.name);
      group.icon = textOf(definition, "icon");
      out.groupIndex_[group.name] = out.groups_.size();
      out.groups_.push_back(std::move(group));
    }
  // Members resolve once every group name is known, so a group may name a later one.
  for (std::size_t g = 0; groups && g < groups->size(); ++g) {
    const Json& definition = (*groups)[g];
    GroupEntry& group = out.groups_[g];
    if (const auto it = definition.find("proxies"); it != definition.end() && !it->is_null()) {
      if (!it->is_array())
        throw ConfigError("proxy group " + group.name + ": \"proxies\" must be a list");
      for (const auto& member : *it) {
        const std::string name = member.is_string() ? member.get<std::string>() : std::string();
        // knows() also accepts a name that only a provider holds, through the fallback in proxy().
        // The member is stored without a provider, so a group of that name is preferred when the
        // route is followed.
        if (!out.knows(name))
          throw ConfigError("proxy group " + group.name + " names an unknown proxy \"" + name +
                            "\"");
        group.members.push_back(GroupMember{name, {}});
      }
    }
    const GroupFilters filters = GroupFilters::of(definition, group.name);
    // Compares name and provider together, so "HK 01" from two providers stays as two members,
    // while one brought by both "use" and include-all appears once.
    auto addOnce = [&group](GroupMember member) {
      if (std::find(group.members.begin(), group.members.end(), member) == group.members.end())
        group.members.push_back(std::move(member));
    };
    if (const auto it = definition.find("use"); it != definition.end() && it->is_array())
      for (const auto& used : *it) {
        const std::string provider = used.is_string() ? used.get<std::string>() : std::string();
        // The kind is compared too, because a rule provider may carry the same name as a proxy
        // provider.
        const auto held = std::find_if(
            out.providers_.begin(), out.providers_.end(),
            [&](const ProviderEntry& p) { return p.kind == "Proxy" && p.name == provider; });
        if (held == out.providers_.end())
          throw ConfigError("proxy group " + group.name + " uses an unknown provider \"" +
                            provider + "\"");
        // Pointers into proxies_ are sound here because no proxy is added once the groups are
        // being filled.
        std::vector<const ProxyEntry*> brought;
        for (const auto& proxy : out.proxies_)
          if (proxy.provider == provider) brought.push_back(&proxy);
        // The filters narrow what providers and include-all bring; listed members stay.
        for (const ProxyEntry* proxy : filters.apply(brought))
          addOnce(GroupMember{proxy->name, provider});
      }
    const std::string what = "proxy group " + group.name;
    if (switchAt(definition, "include-all", false, what) ||
        switchAt(definition, "include-all-proxies", false, what)) {
      std::vector<const ProxyEntry*> all;
      // Built-ins are left out, but provider proxies are taken along with the configuration's own,
      // under either of the two switches.
      for (const auto& proxy : out.proxies_)
        if (!isBuiltinPolicy(proxy.name)) all.push_back(&proxy);
      for (const ProxyEntry* proxy : filters.apply(all))
        addOnce(GroupMember{proxy->name, proxy->provider});
    }
    // No group is left without members, so a group whose providers are empty still has an exit;
    // resolve turns COMPATIBLE into DIRECT.
    if (group.members.empty()) group.members.push_back(GroupMember{"COMPATIBLE", {}});
  }
  // A group that reaches itself would loop every connection through it.
  std::function<void(const std::string&, std::vector<std::string>&)> visit =
      [&](const std::string& name, std::vector<std::string>& path) {
        const GroupEntry* group = out.group(name);
        if (!group) return;
        // `path` holds only the groups on the branch being walked. If A holds B and B holds A, the
        // path is A, B when A comes up again, and the message reads "A -> B -> A".
        if (std::find(path.begin(), path.end(), name) != path.end()) {
          std::string loop;
          for (const auto& step : path) loop += step + " -> ";
          throw ConfigError("proxy group loop: " + loop + name);
        }
        path.push_back(name);
        for (const auto& member : group->members)
          if (member.provider.empty()) visit(member.name, path);
        // Taking the name off again lets two branches reach the same group without being mistaken
        // for a loop.
        path.pop_back();
      };
  for (const auto& group : out.groups_) {
    std::vector<std::string> path;
    visit(group.name, path);
  }
  // A profile may define its own GLOBAL group, which then stays as written. The one made here
  // comes after the loop check: no group can list it, since the name was not known while members
  // were resolved. It comes before the rules, so a rule may target it.
  if (!out.groupIndex_.count("GLOBAL")) {
    // GLOBAL offers each name once: a name two providers share, or a group's, means its first.
    GroupEntry global{"GLOBAL", "select", {}, {}, 0, false, {}};
    std::set<std::string> named;
    // Group names are entered first, so a provider's proxy that shares a group's name is skipped
    // below and the group takes the place.
    for (const auto& group : out.groups_) named.insert(group.name);
    for (const auto& proxy : out.proxies_)
      if ((proxy.name == "DIRECT" || proxy.name == "REJECT" || !isBuiltinPolicy(proxy.name)) &&
          named.insert(proxy.name).second)
        global.members.push_back(GroupMember{proxy.name, proxy.provider});
    for (const auto& group : out.groups_) global.members.push_back(GroupMember{group.name, {}});
    out.groupIndex_["GLOBAL"] = out.groups_.size();
    out.groups_.push_back(std::move(global));
  }

  if (const Json* rules = listOf("rules")) {
    out.rules_.reserve(rules->size());
    for (const auto& line : *rules) {
      if (!line.is_string()) throw ConfigError("a rule is not a text");
      RuleEntry rule = parseRule(line.get<std::string>());
      // The target of a SUB-RULE is not looked up among proxies and groups; every other kind must
      // name one of them.
      if (rule.kind != "SUB-RULE" && !out.knows(rule.target))
        throw ConfigError("rule \"" + line.get<std::string>() + "\" names an unknown proxy \"" +
                          rule.target + "\"");
      if (rule.kind == "RULE-SET" &&
          std::none_of(out.providers_.begin(), out.providers_.end(), [&](const ProviderEntry& p) {
            return p.kind == "Rule" && p.name == rule.payload;
          }))
        throw ConfigError("rule \"" + line.get<std::string>() + "\" uses an unknown rule provider");
      out.rules_.push_back(std::move(rule));
    }
  }
  // Checked here so that mode() can return only "rule", "global" or "direct" for the configuration
  // as built. A mode that is missing or no string counts as empty and passes.
  const std::string mode = lowerAscii(textOf(config, "mode"));
  if (!mode.empty() && mode != "rule" && mode != "global" && mode != "direct")
    throw ConfigError("unsupported mode \"" + mode + "\"");
  // Moved last, since the pointers and references used above all point into `config`.
  out.config_ = std::move(config);
  return out;
}

// Keeps the members' order and repeats a name that two providers share, so positions match those
// in `members`.
std::vector<std::string> GroupEntry::memberNames() const {
  std::vector<std::string> out;
  out.reserve(members.size());
  for (const auto& m : members) out.push_back(m.name);
  return out;
}

const GroupMember* GroupEntry::member(const std::string& name) const {
  const auto it = std::find_if(members.begin(), members.end(),
                               [&](const GroupMember& m) { return m.name == name; });
  return it == members.end() ? nullptr : &*it;
}

// The configuration's own entry wins over a provider's of the same name. The result is null for
// groups, which have their own lookup.
const ProxyEntry* RunningConfig::proxy(const std::string& name) const {
  if (const auto it = ownIndex_.find(name); it != ownIndex_.end()) return &proxies_[it->second];
  const auto it = sharedIndex_.find(name);
  return it == sharedIndex_.end() ? nullptr : &proxies_[it->second];
}

const ProxyEntry* RunningConfig::proxyOf(const std::string& provider,
                                         const std::string& name) const {
  // With a provider given there is no fallback: a name that this provider lacks gives null even
  // when another one has it.
  if (provider.empty()) return proxy(name);
  const auto it = providerIndex_.find({provider, name});
  return it == providerIndex_.end() ? nullptr : &proxies_[it->second];
}

const GroupEntry* RunningConfig::group(const std::string& name) const {
  const auto it = groupIndex_.find(name);
  return it == groupIndex_.end() ? nullptr : &groups_[it->second];
}

// Read from the stored document on each call, so a change made through the non-const config()
// shows at once.
std::string RunningConfig::mode() const {
  const std::string mode = lowerAscii(textOf(config_, "mode"));
  return mode.empty() ? "rule" : mode;
}

std::string RunningConfig::current(const GroupEntry& group,
                                   const std::map<std::string, std::string>& pinned,
                                   const std::map<std::string, std::int64_t>& delays) const {
  return currentMember(group, pinned, delays).name;
}

// A valid selection wins for every group type. Without one, url-test and fallback look at the
// delays, and the other types take their first member.
GroupMember RunningConfig::currentMember(const GroupEntry& group,
                                         const std::map<std::string, std::string>& pinned,
                                         const std::map<std::string, std::int64_t>& delays) const {
  // A selection that names no present member is passed over, not treated as an error.
  if (const auto it = pinned.find(group.name); it != pinned.end())
    if (const GroupMember* chosen = group.member(it->second)) return *chosen;
  // An unmeasured name reads as 0. Delays are keyed by name alone, so members of two providers
  // with the same name share one value.
  auto delayOf = [&](const std::string& name) {
    const auto it = delays.find(name);
    return it == delays.end() ? std::int64_t(0) : it->second;
  };
  if (group.type == "url-test") {
    const GroupMember* best = nullptr;
    std::int64_t bestDelay = 0;
    // Only delays from 1 up compete, which leaves out unmeasured and negative ones. With 0, 120
    // and 80 the third member wins; on a tie the strict comparison keeps the earlier one.
    for (const auto& member : group.members)
      if (const auto d = delayOf(member.name); d >= 1 && (!best || d < bestDelay)) {
        best = &member;
        bestDelay = d;
      }
    if (best) return *best;
  }
  // Takes the first member whose delay is not negative, so an unmeasured one counts as usable:
  // with -1 and then no value, the second is chosen. If all are negative, the first member is
  // returned below.
  if (group.type == "fallback")
    for (const auto& member : group.members)
      if (delayOf(member.name) >= 0) return member;
  return group.members.empty() ? GroupMember{"COMPATIBLE", {}} : group.members.front();
}

Route RunningConfig::resolve(const std::string& name,
                             const std::map<std::string, std::string>& pinned,
                             const std::map<std::string, std::int64_t>& delays) const {
  Route route;
  GroupMember at{name, {}};
  // The limit ends the walk even if the groups were to form a cycle; the chain then holds at most
  // 64 names.
  for (int depth = 0; depth < 64; ++depth) {
    route.chain.push_back(at.name);
    // A provider's proxy is never a group, whatever its name.
    const GroupEntry* g = at.provider.empty() ? group(at.name) : nullptr;
    if (!g) break;
    at = currentMember(*g, pinned, delays);
  }
  // Looked up with the provider the walk ended on, so a shared name yields the right provider's
  // entry. It may be null, and the type and provider then stay empty.
  const ProxyEntry* exit = proxyOf(at.provider, at.name);
  route.exitType = exit ? exit->type : std::string();
  route.exitProvider = exit ? exit->provider : std::string();
  // Names are tested as well as types because the type of REJECT-DROP is "reject-drop", and those
  // of COMPATIBLE and PASS are not "direct" either. A profile's own proxy of type "direct" under
  // another name still exits as DIRECT.
  if (at.name == "REJECT" || at.name == "REJECT-DROP" || route.exitType == "reject")
    route.exit = "REJECT";
  else if (at.name == "DIRECT" || at.name == "COMPATIBLE" || at.name == "PASS" ||
           at.name == "PASS-RULE" || route.exitType == "direct")
    route.exit = "DIRECT";
  else
    route.exit = at.name;
  return route;
}

Route RunningConfig::route(const std::string& host,
                           const std::map<std::string, std::string>& pinned,
                           const std::map<std::string, std::int64_t>& delays) const {
  const std::string m = mode();
  // Route.rule keeps its default "MATCH" in direct mode, as it does when no rule matches.
  if (m == "direct") return resolve("DIRECT", pinned, delays);
  if (m == "global") {
    Route route = resolve("GLOBAL", pinned, delays);
    route.rule = "GLOBAL";
    return route;
  }
  // Rules are tried in the profile's order and the first match decides, so a MATCH rule hides all
  // that follow it.
  for (const auto& rule : rules_)
    if (ruleMatches(rule, host)) {
      Route route = resolve(rule.target, pinned, delays);
      route.rule = rule.kind;
      route.rulePayload = rule.payload;
      return route;
    }
  // A profile without a matching rule sends the host out directly.
  return resolve("DIRECT", pinned, delays);
}

}  // namespace standin
