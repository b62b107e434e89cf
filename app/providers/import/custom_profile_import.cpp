/*
 * Turns the bytes of a YAML configuration into a plan of what to create: providers, proxies,
 * groups, rules and overrides, fitted to a snapshot of what exists already. Providers come first,
 * then proxies together with the final names of groups, because each of these steps yields a map
 * from document names to final names. Rules, groups and overrides are then rewritten through those
 * maps. The helpers work on their arguments and return results, so nothing is stored or applied
 * here, and an entry that cannot be imported ends the whole import with an exception.
 */
#include "providers/import/custom_profile_import.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "base/file_ext.h"
#include "base/unique_label.h"
#include "yaml/yaml_writer.h"
#include "models/clash/custom_proxy.h"
#include "models/clash/override_key.h"
#include "models/clash/references.h"
#include "providers/custom_profile/proxy_naming.h"
#include "providers/import/import_entries.h"
#include "providers/import/import_settings.h"

namespace tw {

using import::decodeEntry;
using import::entryOf;
using import::mapOf;
using import::nameOf;
using import::textForm;
using import::textOf;

const std::vector<std::string>& builtInPolicyNames() {
  static const std::vector<std::string> names = {"DIRECT", "REJECT",    "REJECT-DROP", "COMPATIBLE",
                                                 "PASS",   "PASS-RULE", "GLOBAL"};
  return names;
}

namespace {

bool isBuiltIn(const std::string& name) {
  const auto& names = builtInPolicyNames();
  return std::find(names.begin(), names.end(), name) != names.end();
}

std::string trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r\n");
  return std::string(s.substr(first, last - first + 1));
}

// Changes only the letters a to z, whatever the locale, so the bytes of UTF-8 text pass through
// intact.
std::string upperAscii(std::string s) {
  for (auto& ch : s)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return s;
}

// A canonical text of a weakly typed value: map keys sorted, numbers as text, so that deep
// equality becomes text equality for hashing.
void canonicalInto(const Json& v, std::string& out) {
  if (v.is_object()) {
    // Sorting makes the document's key order irrelevant: {"port": 443, "a": "x"} and {"a": "x",
    // "port": "443"} both give {"a":"x","port":"443",}. The order inside lists still counts.
    std::vector<std::pair<std::string, const Json*>> entries;
    for (auto it = v.begin(); it != v.end(); ++it) entries.emplace_back(it.key(), &it.value());
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    out += '{';
    for (const auto& [k, value] : entries) {
      // dump() quotes and escapes the key, so a colon or comma inside it cannot be confused with
      // the separators.
      out += Json(k).dump();
      out += ':';
      canonicalInto(*value, out);
      out += ',';
    }
    out += '}';
  } else if (v.is_array()) {
    out += '[';
    for (const auto& item : v) {
      canonicalInto(item, out);
      out += ',';
    }
    out += ']';
  } else if (v.is_number()) {
    // Integers and reals compare by their text form, as a port in text does.
    out += Json(textForm(v).value_or(std::string())).dump();
  } else {
    out += v.dump();
  }
}
std::string canonical(const Json& v) {
  std::string out;
  canonicalInto(v, out);
  return out;
}

Json withoutKey(Json definition, const char* key) {
  if (definition.is_object()) definition.erase(key);
  return definition;
}

// Text that says whether two definitions are the same account on the same server: name, type,
// server, port and credentials. Other settings are left out, so a proxy that differs only in those
// still matches. Without a server or credentials there is no identity, and such proxies match by
// their full definition alone.
std::optional<std::string> identityOf(const Json& definition) {
  const std::string server = textOf(definition, "server");
  if (server.empty()) return std::nullopt;
  CustomProxy proxy;
  proxy.definition = definition;
  const auto credentials = proxy.credentials();
  if (credentials.empty()) return std::nullopt;
  Json identity = Json::array();
  identity.push_back(nameOf(definition));
  identity.push_back(textOf(definition, "type"));
  identity.push_back(server);
  if (auto port = proxy.port()) {
    identity.push_back(*port);
  } else {
    // A null holds the place of an absent port, so the values after it keep their positions and
    // cannot pass for a port.
    identity.push_back(nullptr);
  }
  for (auto field : credentials) {
    const Json value = proxy.valueOf(field);
    auto text = textForm(value);
    identity.push_back(text ? Json(*text) : Json(nullptr));
  }
  return canonical(identity);
}

// The list holds only providers to create, while the map also covers document entries answered by
// an existing provider.
struct ProvidersResult {
  std::vector<ImportedProvider> providers;
  OrderedMap<std::string> map;  // document key (as written) to label
};

// Gives each usable entry of a provider section a label: that of a provider with the same source
// if one is known, else a new unique one. Entries that are not maps or have a blank key are
// skipped and get no mapping. payloadKey is the key under which inline content is written out.
ProvidersResult importProviders(const Json* sectionValue, const std::set<std::string>& takenLabels,
                                const char* payloadKey, bool readAgeKeys,
                                const ProviderSources& existing) {
  ProvidersResult result;
  std::set<std::string> taken = takenLabels;
  ProviderSources sources = existing;
  std::unordered_map<std::string, std::string> byUrl;
  // emplace keeps the first label when several sources share a URL and differ in their key.
  for (const auto& [source, label] : existing) byUrl.emplace(source.url, label);
  auto findSource = [&](const ProviderSource& s) -> const std::string* {
    for (const auto& [known, label] : sources)
      if (known == s) return &label;
    return nullptr;
  };

  auto section = mapOf(sectionValue);
  if (!section) return result;
  for (auto it = section->begin(); it != section->end(); ++it) {
    const Json& value = it.value();
    if (!value.is_object() || trimmed(it.key()).empty()) continue;
    const std::string type = textOf(value, "type");
    // Only http entries have a source to compare. Other types keep an empty URL and so get a new
    // provider each time.
    const std::string url = type == "http" ? trimmed(textOf(value, "url")) : std::string();
    const std::string ageKey =
        readAgeKeys && !url.empty() ? trimmed(textOf(value, "age-secret-key")) : std::string();

    std::optional<std::string> found;
    if (!url.empty()) {
      // An entry with a key matches only the same key and URL; one without a key matches the first
      // provider known for the URL, whatever its key. If (K1, u) is known as "A", an entry for u
      // without a key becomes "A", while one with K2 becomes a new provider.
      if (!ageKey.empty()) {
        if (const std::string* label = findSource({ageKey, url})) found = *label;
      } else if (auto u = byUrl.find(url); u != byUrl.end()) {
        found = u->second;
      }
    }
    if (found) {
      result.map.set(it.key(), *found);
      continue;
    }
    const std::string label = uniqueLabelFor(
        trimmed(it.key()), "", [&](const std::string& c) { return taken.count(c) > 0; });
    taken.insert(label);
    if (!url.empty()) {
      // New sources are recorded as well, so a second entry with the same source later in this
      // document maps to this label instead of creating a duplicate.
      if (!findSource({ageKey, url})) sources.emplace_back(ProviderSource{ageKey, url}, label);
      byUrl.emplace(url, label);
    }
    std::string content;
    // An inline list becomes a small YAML document of its own, such as "proxies:" followed by the
    // items. For other types, or a payload that is not a list, the content stays empty.
    if (type == "inline") {
      if (const Json* payload = entryOf(value, "payload"); payload && payload->is_array()) {
        Json doc = Json::object();
        doc[payloadKey] = *payload;
        content = writeYaml(doc);
      }
    }
    result.providers.push_back(ImportedProvider{ageKey, std::move(content), label, url});
    result.map.set(it.key(), label);
  }
  return result;
}

// Null or a value that is not a list gives an empty result, so an absent section needs no special
// case.
std::vector<Json> mapsIn(const Json* value) {
  std::vector<Json> out;
  if (!value || !value->is_array()) return out;
  for (const auto& item : *value)
    if (item.is_object()) out.push_back(item);
  return out;
}

// created leaves out proxies that the snapshot already covers. dialers maps a proxy's final name
// to the final name of its dialer, which is kept apart because the created definitions no longer
// hold that key.
struct ProxiesResult {
  std::vector<Json> created;
  std::map<std::string, std::string> dialers;
  std::vector<std::string> groupNames;  // final name per document group position
  OrderedMap<std::string> names;        // document name to final name
};

// Decides for each document proxy whether an existing one stands in for it or a new one is
// created, and fixes the final names of proxies and groups in one namespace. All names are settled
// before dialers are resolved.
ProxiesResult importProxies(const std::vector<Json>& docProxies, const std::vector<Json>& existing,
                            const std::set<std::string>& otherGroups,
                            const std::vector<Json>& docGroups) {
  ProxiesResult r;
  std::unordered_map<std::string, std::string> index;
  std::unordered_set<std::string> identities;
  std::unordered_set<std::string> existingNames;
  for (const auto& definition : existing) {
    const std::string name = nameOf(definition);
    existingNames.insert(name);
    if (name.empty()) continue;
    // The name and the dialer are not part of the key, so an existing proxy with equal settings is
    // found under another name too. With several equal ones the first is used.
    index.emplace(canonical(withoutKey(withoutKey(definition, "name"), "dialer-proxy")), name);
    if (auto id = identityOf(definition)) identities.insert(*id);
  }
  // Names the document may keep unchanged; the first entry to ask for one claims it, and later
  // entries with that name get a free one.
  std::unordered_set<std::string> claimable;
  for (const auto& p : docProxies) {
    const std::string name = nameOf(p);
    if (!existingNames.count(name) && !otherGroups.count(name)) claimable.insert(name);
  }
  for (const auto& g : docGroups) {
    const std::string name = nameOf(g);
    // Only names of existing proxies are barred here, so a document group can keep a name that is
    // in otherGroups, which a proxy alone could not.
    if (!existingNames.count(name)) claimable.insert(name);
  }
  std::unordered_set<std::string> taken(builtInPolicyNames().begin(), builtInPolicyNames().end());
  taken.insert(existingNames.begin(), existingNames.end());
  taken.insert(otherGroups.begin(), otherGroups.end());
  // Claimable names are reserved before any name is generated. Otherwise a name made up for an
  // early entry could be the one a later entry brings along.
  taken.insert(claimable.begin(), claimable.end());
  std::unordered_set<std::string> claimed;

  std::vector<std::string> finals;
  for (const auto& proxy : docProxies) {
    const std::string name = nameOf(proxy);
    const Json definition = withoutKey(proxy, "dialer-proxy");
    std::string final;
    // Equal settings: the existing proxy is used under its own name and nothing is created.
    if (auto hit = index.find(canonical(withoutKey(definition, "name"))); hit != index.end()) {
      final = hit->second;
    } else if (auto id = identityOf(definition); id && identities.count(*id)) {
      // Same account with other settings: the existing proxy stays as it is. The identity includes
      // the name, so the document's name is already the right one.
      final = name;
    } else {
      if (isBuiltIn(name)) {
        // A proxy cannot be called DIRECT or the like, as references would then mean the built-in
        // policy. Numbers are tried from 1 until a name is free.
        for (long long n = 1;; ++n) {
          final = numberedName(name, n);
          if (!taken.count(final)) break;
        }
        taken.insert(final);
      } else if (claimable.count(name) && !claimed.count(name)) {
        final = name;
        claimed.insert(name);
      } else {
        final = freeProxyName(name, taken);
      }
      Json created = definition;
      created["name"] = final;
      r.created.push_back(std::move(created));
    }
    // The first entry with a name wins, so a reference to a name used twice in the document leads
    // to its first bearer.
    if (!r.names.contains(name)) r.names.set(name, final);
    // Kept by position, because names cannot tell duplicates apart when the dialers are assigned
    // below.
    finals.push_back(final);
  }
  // Groups come after proxies, so a name shared by both goes to the proxy, and references to it
  // lead there.
  for (const auto& group : docGroups) {
    const std::string name = nameOf(group);
    std::string final;
    if (claimable.count(name) && !claimed.count(name)) {
      final = name;
      claimed.insert(name);
    } else {
      final = freeProxyName(name, taken);
    }
    r.groupNames.push_back(final);
    if (!r.names.contains(name)) r.names.set(name, final);
  }
  // A separate pass, since a dialer may be a proxy further down or a group, and the name map is
  // complete only now. A dialer the document does not define keeps its name as written.
  for (size_t i = 0; i < docProxies.size(); ++i) {
    const Json* dialer = entryOf(docProxies[i], "dialer-proxy");
    if (!dialer || !dialer->is_string() || dialer->get<std::string>().empty()) continue;
    const std::string d = dialer->get<std::string>();
    const std::string* mapped = r.names.find(d);
    r.dialers[finals[i]] = mapped ? *mapped : d;
  }
  return r;
}

NameRenames renamesOf(const OrderedMap<std::string>& map) {
  NameRenames out;
  for (const auto& [from, to] : map) out.emplace(from, to);
  return out;
}

bool isRuleActionKeyword(const std::string& keyword) {
  for (auto name : Enum<RuleAction>::wireNames())
    if (name == keyword) return true;
  return false;
}

// The keyword is trimmed and put in upper case, while the rest of the line stays as written: "
// domain ,example.com,Auto" becomes "DOMAIN,example.com,Auto". An unknown keyword throws with the
// whole rule text. After parsing, rule sets and the target are moved to their final names; a
// target not in the map, such as a built-in policy, stays.
Rule importRule(const std::string& text, const OrderedMap<std::string>& names,
                const NameRenames& ruleSets) {
  const auto comma = text.find(',');
  const std::string type = upperAscii(trimmed(text.substr(0, comma)));
  if (!isRuleActionKeyword(type)) throw CustomImportException(CustomImportIssue::ruleType, text);
  const std::string line = comma == std::string::npos ? type : type + text.substr(comma);
  Rule rule = Rule::parse(line, 0);
  rule = renamedRuleSets(rule, ruleSets);
  if (rule.ruleTarget) {
    if (const std::string* to = names.find(*rule.ruleTarget)) rule.ruleTarget = *to;
  }
  return rule;
}

// Duplicates are dropped after renaming, because two document names can lead to one existing
// proxy: if "A" and "B" both map to "X", the list ["A", "B"] becomes ["X"].
Json renamedList(const Json& value, const OrderedMap<std::string>& names) {
  Json out = Json::array();
  if (!value.is_array()) return out;
  std::unordered_set<std::string> seen;
  for (const auto& item : value) {
    std::string text = textForm(item).value_or(std::string());
    if (const std::string* to = names.find(text)) text = *to;
    if (seen.insert(text).second) out.push_back(text);
  }
  return out;
}

// Takes the map by value since it is edited before decoding: names of members and providers are
// replaced by the final ones, then the group is built from the result.
ProxyGroup importGroup(Json map, const std::string& finalName, const OrderedMap<std::string>& names,
                       const OrderedMap<std::string>& providers) {
  // Read before the name is replaced, so a decoding failure is reported under the name the
  // document uses.
  const std::string documentName = nameOf(map);
  map["id"] = 0;
  map["name"] = finalName;
  if (const Json* v = entryOf(map, "proxies")) map["proxies"] = renamedList(*v, names);
  if (const Json* v = entryOf(map, "use")) map["use"] = renamedList(*v, providers);
  if (const Json* v = entryOf(map, "use-position")) {
    auto positions = usePositionOf(*v, providers);
    if (positions) {
      Json p = Json::object();
      for (const auto& [provider, at] : *positions) p[provider] = at;
      map["use-position"] = p;
    } else {
      // When no positions can be read the key is removed, so the decoder does not see the unusable
      // value.
      map.erase("use-position");
    }
  }
  if (const Json* v = entryOf(map, "default-selected")) {
    std::string text = textForm(*v).value_or(std::string());
    if (const std::string* to = names.find(text)) text = *to;
    map["default-selected"] = text;
  }
  // YAML reads a value such as 204 as a number, while these fields are decoded as text.
  map = import::stringified(
      std::move(map), {"name", "url", "filter", "exclude-filter", "exclude-type", "expected-status",
                       "hash-key", "default-selected", "empty-fallback", "icon"});
  ProxyGroup group = decodeEntry(documentName, [&] { return ProxyGroup::fromJson(map); });
  group.usePosition = group.effectiveUsePosition();
  return group;
}

// One of these keys at the top level is enough to accept a document. Only its presence is checked,
// so an empty section counts too.
constexpr const char* kImportableKeys[] = {
    "proxies", "proxy-groups", "proxy-providers", "rule-providers", "rules",
    "dns",     "ntp",          "sniffer"};

}  // namespace

// Builds the plan from the document and the snapshot, which it only reads. Failures are thrown as
// exceptions, so a caller gets either a full plan or none.
CustomProfileImport readCustomProfileImport(const CustomImportSnapshot& snapshot,
                                            std::string_view bytes) {
  // Checked ahead of the parser, so that names and labels taken from the document are valid UTF-8.
  if (!isValidUtf8(bytes)) throw CustomImportException(CustomImportIssue::unreadable);
  Json root;
  try {
    root = plainYaml(bytes);
  } catch (const std::exception&) {
    throw CustomImportException(CustomImportIssue::unreadable);
  }
  if (!root.is_object() || std::none_of(std::begin(kImportableKeys), std::end(kImportableKeys),
                                        [&](const char* k) { return root.contains(k); }))
    throw CustomImportException(CustomImportIssue::unreadable);

  // Points into root, which must stay unchanged until the overrides read the same section below.
  const Json* proxyProvidersValue = entryOf(root, "proxy-providers");
  ProvidersResult proxyProviders = importProviders(proxyProvidersValue, snapshot.profileLabels,
                                                   "proxies", true, snapshot.profileSources);
  // Rule providers carry no key, so their sources are matched by URL alone.
  ProvidersResult ruleProviders =
      importProviders(entryOf(root, "rule-providers"), snapshot.ruleProviderLabels, "payload",
                      false, snapshot.ruleProviderSources);
  const std::vector<Json> docGroups = mapsIn(entryOf(root, "proxy-groups"));
  const std::vector<Json> docProxies = mapsIn(entryOf(root, "proxies"));
  ProxiesResult proxies =
      importProxies(docProxies, snapshot.proxies, snapshot.groupNames, docGroups);

  CustomProfileImport plan;
  const NameRenames ruleSets = renamesOf(ruleProviders.map);
  if (const Json* rules = entryOf(root, "rules"); rules && rules->is_array()) {
    for (const auto& item : *rules) {
      const std::string text = textForm(item).value_or(std::string());
      plan.rules.push_back(importRule(text, proxies.names, ruleSets));
    }
  }
  // Sub-rules are dropped after parsing, so a malformed one still fails the import. The count is
  // taken before erase, which invalidates the iterator: of five rules with two sub-rules, three
  // stay and droppedSubRules is 2.
  const auto subRules = std::remove_if(plan.rules.begin(), plan.rules.end(), [](const Rule& r) {
    return r.ruleAction == RuleAction::SUB_RULE;
  });
  plan.droppedSubRules = std::distance(subRules, plan.rules.end());
  plan.rules.erase(subRules, plan.rules.end());

  // groupNames was filled from this same docGroups list, so index k names the same group in both.
  // Looking the name up instead would give two groups of one name the same final name.
  for (size_t k = 0; k < docGroups.size(); ++k)
    plan.groups.push_back(
        importGroup(docGroups[k], proxies.groupNames[k], proxies.names, proxyProviders.map));

  plan.overrides = import::importOverrides(
      root, proxies.names, import::proxyProvidersOptions(proxyProvidersValue, proxyProviders.map),
      ruleProviders.map);
  plan.proxyProviders = std::move(proxyProviders.providers);
  plan.ruleProviders = std::move(ruleProviders.providers);
  plan.proxies = std::move(proxies.created);
  plan.dialers = std::move(proxies.dialers);
  return plan;
}

}  // namespace tw
