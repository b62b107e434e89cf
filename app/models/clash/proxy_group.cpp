/*
 * Converts proxy groups between their record form, the definition written to the configuration and
 * the YAML text a user edits. Reading back edited YAML starts from what the record holds but the
 * definition does not show, lays the edited keys over it, normalizes loosely typed values and then
 * runs the result through the usual JSON reader. Provider positions are filtered against the
 * current lists in both directions, so stale entries do not reach the definition.
 */
#include "models/clash/proxy_group.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "base/snowflake.h"
#include "yaml/yaml_writer.h"
#include "models/clash/override_key.h"

namespace tw {

TW_RECORD_CODEC(ProxyGroup);
TW_DEFAULT_RECORD_SPECIAL_MEMBERS(ProxyGroup);

namespace {

std::string lowerCased(std::string s) {
  // The unsigned char parameter matters: passing a negative char to std::tolower is undefined
  // behaviour.
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

bool nonEmpty(const std::optional<std::string>& s) { return s && !s->empty(); }

std::string textForm(const Json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

// The whole trimmed text must be a number in int64 range: " 12 " gives 12, while "1.5", "12a" and
// an overflowing value give nothing.
std::optional<int64_t> parseTrimmedInteger(std::string s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  size_t e = s.find_last_not_of(" \t\r\n");
  if (b == std::string::npos) return std::nullopt;
  s = s.substr(b, e - b + 1);
  const char* begin = s.data();
  // std::from_chars does not accept a leading plus sign, so it is skipped here.
  if (*begin == '+') ++begin;
  int64_t v = 0;
  auto res = std::from_chars(begin, s.data() + s.size(), v);
  if (res.ec != std::errc() || res.ptr != s.data() + s.size()) return std::nullopt;
  return v;
}

}  // namespace

const std::vector<std::string>& groupTypeValueList() {
  static const std::vector<std::string> v{"Selector", "URLTest", "Fallback", "LoadBalance",
                                          "Relay"};
  return v;
}

// Accepts hyphenated and joined spellings in any case, so "url-test" and "URLTest" agree. Unknown
// text throws std::logic_error.
GroupType parseGroupType(std::string_view text) {
  std::string t = lowerCased(std::string(text));
  if (t == "select" || t == "selector") return GroupType::Selector;
  if (t == "url-test" || t == "urltest") return GroupType::URLTest;
  if (t == "fallback") return GroupType::Fallback;
  if (t == "load-balance" || t == "loadbalance") return GroupType::LoadBalance;
  if (t == "relay") return GroupType::Relay;
  throw std::logic_error("Unimplemented group type: " + std::string(text));
}

bool groupTypeIsComputedSelected(GroupType t) {
  return t == GroupType::URLTest || t == GroupType::Fallback;
}

// Relay is left out here, though parseGroupType() still accepts it, so existing groups of that
// type can be read.
std::vector<GroupType> selectableGroupTypes() {
  return {GroupType::Selector, GroupType::URLTest, GroupType::Fallback, GroupType::LoadBalance};
}

ProxyGroup ProxyGroup::fromJson(const Json& json) {
  ProxyGroup g = readFields<ProxyGroup>(json);
  auto id = json.find("id");
  if (id == json.end() || id->is_null()) g.id = snowflake().id();
  // The single switch is split into the two separate flags, which is how definition() later writes
  // it. Only a boolean true counts; the text "true" does not.
  auto all = json.find("include-all");
  if (all != json.end() && all->is_boolean() && all->get<bool>()) {
    g.includeAllProxies = true;
    g.includeAllProviders = true;
  }
  return g;
}

// Walks the providers in `use`, so positions of providers no longer used disappear. With three
// proxies, positions -2, 1 and 3 become 0, 1 and dropped. No surviving entry gives nullopt, not an
// empty map.
std::optional<OrderedMap<int64_t>> ProxyGroup::effectiveUsePosition() const {
  if (!use || !usePosition) return std::nullopt;
  const int64_t n = proxies ? static_cast<int64_t>(proxies->size()) : 0;
  OrderedMap<int64_t> kept;
  for (const auto& provider : *use) {
    const int64_t* p = usePosition->find(provider);
    if (!p || *p >= n) continue;
    kept.set(provider, std::max<int64_t>(0, *p));
  }
  if (kept.empty()) return std::nullopt;
  return kept;
}

// Unset optionals and empty texts are omitted, but a set false or 0 is written, except for the
// include-all flags, which appear only when true. Settings bound to one group type are written
// only for that type.
Json ProxyGroup::definition() const {
  Json d = Json::object();
  d["name"] = name;
  d["type"] = std::string(Enum<GroupType>::wire(type));
  if (proxies && !proxies->empty()) d["proxies"] = *proxies;
  if (use && !use->empty()) d["use"] = *use;
  if (auto pos = effectiveUsePosition()) d["use-position"] = writeValue(*pos);
  if (nonEmpty(url)) d["url"] = *url;
  if (interval) d["interval"] = *interval;
  if (timeout) d["timeout"] = *timeout;
  if (maxFailedTimes) d["max-failed-times"] = *maxFailedTimes;
  if (nonEmpty(emptyFallback)) d["empty-fallback"] = *emptyFallback;
  if (lazy) d["lazy"] = *lazy;
  if (disableUDP) d["disable-udp"] = *disableUDP;
  if (nonEmpty(filter)) d["filter"] = *filter;
  if (nonEmpty(excludeFilter)) d["exclude-filter"] = *excludeFilter;
  if (nonEmpty(excludeType)) d["exclude-type"] = *excludeType;
  if (nonEmpty(expectedStatus)) d["expected-status"] = *expectedStatus;
  if (includeAllProxies.value_or(false)) d["include-all-proxies"] = true;
  if (includeAllProviders.value_or(false)) d["include-all-providers"] = true;
  if (hidden) d["hidden"] = *hidden;
  if (nonEmpty(icon)) d["icon"] = *icon;
  if (type == GroupType::URLTest && tolerance) d["tolerance"] = *tolerance;
  if (type == GroupType::Selector && nonEmpty(defaultSelected))
    d["default-selected"] = *defaultSelected;
  if (type == GroupType::LoadBalance) {
    if (strategy) d["strategy"] = std::string(Enum<LoadBalanceStrategy>::wire(*strategy));
    // An unset strategy also differs from roundRobin, so the hash key is written in that case too.
    if (strategy != LoadBalanceStrategy::roundRobin && nonEmpty(hashKey)) d["hash-key"] = *hashKey;
  }
  return d;
}

std::string ProxyGroup::definitionYaml() const { return writeYaml(definition()); }

ProxyGroup ProxyGroup::withDefinitionYaml(std::string_view text) const {
  Json yaml = plainYaml(text);
  auto isMapping = [&] {
    if (!yaml.is_object()) return false;
    auto n = yaml.find("name");
    auto t = yaml.find("type");
    return n != yaml.end() && (n->is_string() || n->is_number()) && t != yaml.end() &&
           t->is_string();
  };
  if (!isMapping()) throw FormatException("Not a proxy group mapping");

  Json own = toJson(*this);
  Json shown = definition();
  Json map = Json::object();
  // Carries over only what the user could not see. A key that was shown and is now absent from the
  // YAML was deleted, so it must not return. Positions are excluded by name because definition()
  // may have filtered them out.
  for (auto it = own.begin(); it != own.end(); ++it)
    if (!shown.contains(it.key()) && it.key() != "use-position") map[it.key()] = it.value();
  for (auto it = yaml.begin(); it != yaml.end(); ++it) map[it.key()] = it.value();
  for (const char* key :
       {"name", "url", "filter", "exclude-filter", "exclude-type", "expected-status", "hash-key",
        "default-selected", "empty-fallback", "icon"}) {
    // YAML reads an unquoted name such as 123 as a number; it becomes the text "123". Null is left
    // as it is.
    auto it = yaml.find(key);
    if (it != yaml.end() && !it->is_null() && !it->is_string()) map[key] = textForm(*it);
  }
  for (const char* key : {"proxies", "use"}) {
    auto it = yaml.find(key);
    if (it != yaml.end() && it->is_array()) {
      Json list = Json::array();
      for (const auto& item : *it) list.push_back(textForm(item));
      map[key] = list;
    }
  }
  auto pos = yaml.find("use-position");
  if (pos != yaml.end()) {
    auto p = usePositionOf(*pos);
    map["use-position"] = p ? writeValue(*p) : Json();
  }
  // Set after the merge so an "id" in the YAML cannot replace it, and before fromJson(), which
  // would otherwise generate a new one.
  map["id"] = id;
  ProxyGroup g = ProxyGroup::fromJson(map);
  g.profileId = profileId;
  g.order = order;
  // Runs last because the edit may have changed both the proxies and the providers.
  g.usePosition = g.effectiveUsePosition();
  return g;
}

// A value that is no mapping gives nullopt, while a mapping without usable numbers gives an empty
// map. Entries may be 2 or "2"; those that are not whole numbers are skipped. Renames apply to the
// provider keys only.
std::optional<OrderedMap<int64_t>> usePositionOf(const Json& value,
                                                 const OrderedMap<std::string>& renames) {
  if (!value.is_object()) return std::nullopt;
  OrderedMap<int64_t> out;
  for (auto it = value.begin(); it != value.end(); ++it) {
    std::string key = it.key();
    if (const std::string* renamed = renames.find(key)) key = *renamed;
    auto n = parseTrimmedInteger(textForm(it.value()));
    if (n) out.set(key, *n);
  }
  return out;
}

}  // namespace tw
