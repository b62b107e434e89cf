#include "models/clash/custom_proxy.h"

#include <algorithm>
#include <charconv>

#include "models/clash/proxy_field_catalogue.h"
#include "models/clash/proxy_field_path.h"
#include "record/codec.h"

namespace tw {
namespace {

size_t jsonHash(const Json& v) {
  switch (v.type()) {
    case Json::value_t::object: {
      size_t sum = 0;
      for (const auto& [k, item] : v.items())
        sum += detail::hashCombine(std::hash<std::string>{}(k), jsonHash(item));
      return detail::hashCombine(11, sum);
    }
    case Json::value_t::array: {
      size_t seed = 7;
      for (const auto& item : v) seed = detail::hashCombine(seed, jsonHash(item));
      return seed;
    }
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
      // Equal numbers of different kinds (1 and 1.0) compare equal.
      return std::hash<double>{}(v.get<double>());
    default:
      return std::hash<std::string>{}(v.dump());
  }
}

const Json* exactEntry(const Json& definition, const char* key) {
  if (!definition.is_object()) return nullptr;
  auto it = definition.find(key);
  if (it == definition.end() || it->is_null()) return nullptr;
  return &*it;
}

std::optional<int64_t> parseDecimal(std::string text) {
  const auto isSpace = [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (!text.empty() && isSpace(static_cast<unsigned char>(text.back()))) text.pop_back();
  size_t start = 0;
  while (start < text.size() && isSpace(static_cast<unsigned char>(text[start]))) ++start;
  std::string_view s(text);
  s.remove_prefix(start);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty() || s.front() == '+') return std::nullopt;
  int64_t out = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return out;
}

bool contains(const std::vector<ProxyField>& list, ProxyField f) {
  return std::find(list.begin(), list.end(), f) != list.end();
}

bool containsText(const std::vector<std::string>& list, std::string_view t) {
  return std::find(list.begin(), list.end(), t) != list.end();
}

}  // namespace

bool jsonSameContent(const Json& a, const Json& b) {
  if (a.is_object() && b.is_object()) {
    if (a.size() != b.size()) return false;
    for (const auto& [k, v] : a.items()) {
      auto it = b.find(k);
      if (it == b.end() || !jsonSameContent(v, *it)) return false;
    }
    return true;
  }
  if (a.is_array() && b.is_array()) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!jsonSameContent(a[i], b[i])) return false;
    return true;
  }
  return a == b;
}

bool CustomProxy::operator==(const CustomProxy& o) const {
  return id == o.id && order == o.order && emptyOptions == o.emptyOptions &&
         jsonSameContent(definition, o.definition);
}

size_t CustomProxy::hash() const {
  size_t seed = std::hash<std::string_view>{}("CustomProxy");
  seed = detail::hashCombine(seed, std::hash<int64_t>{}(id));
  seed = detail::hashCombine(seed, jsonHash(definition));
  seed = detail::hashCombine(seed, order ? std::hash<std::string>{}(*order) : 0);
  for (auto f : emptyOptions) seed = detail::hashCombine(seed, static_cast<size_t>(f));
  return seed;
}

Json CustomProxy::toJson() const {
  Json out = Json::object();
  out["id"] = id;
  out["definition"] = definition;
  out["order"] = order ? Json(*order) : Json();
  Json names = Json::array();
  for (auto f : emptyOptions) names.push_back(proxyFieldName(f));
  out["emptyOptions"] = std::move(names);
  return out;
}

std::string CustomProxy::toText() const {
  std::string options = "{";
  for (auto f : emptyOptions)
    options += (options.size() > 1 ? ", " : "") + Enum<ProxyField>::text(f);
  return "CustomProxy(id: " + std::to_string(id) + ", definition: " + jsonText(definition) +
         ", order: " + order.value_or("null") + ", emptyOptions: " + options + "})";
}

std::string CustomProxy::name() const {
  const Json* v = exactEntry(definition, "name");
  return v ? jsonText(*v) : std::string();
}

std::string CustomProxy::type() const {
  const Json* v = exactEntry(definition, "type");
  return v ? jsonText(*v) : std::string();
}

std::optional<std::string> CustomProxy::server() const {
  const Json* v = exactEntry(definition, "server");
  if (!v) return std::nullopt;
  return jsonText(*v);
}

std::optional<int64_t> CustomProxy::port() const {
  const Json* v = exactEntry(definition, "port");
  if (!v) return std::nullopt;
  if (v->is_number_integer()) return v->get<int64_t>();
  return parseDecimal(jsonText(*v));
}

const std::vector<ProxyField>& CustomProxy::fields() const { return primaryFieldsOf(type()); }

std::vector<ProxyField> CustomProxy::options() const {
  const auto& primary = fields();
  std::vector<ProxyField> out;
  for (auto f : Enum<ProxyField>::values())
    if (!contains(primary, f) && _offers(f)) out.push_back(f);
  return out;
}

const std::vector<std::string>& CustomProxy::requiredKeys() const { return requiredKeysOf(type()); }

std::vector<ProxyField> CustomProxy::credentials() const {
  std::vector<ProxyField> out;
  for (auto f : fields())
    if (f == ProxyField::username || f == ProxyField::password || f == ProxyField::uuid)
      out.push_back(f);
  return out;
}

std::vector<std::string> CustomProxy::searchFields() const {
  std::vector<std::string> out{name(), type()};
  if (auto s = server()) out.push_back(*s);
  return out;
}

const std::vector<std::string>& CustomProxy::choicesOf(ProxyField f) const {
  return choicesFor(f, type());
}

Json CustomProxy::_valueAt(const KeyPath& path) const { return valueAtPath(definition, path); }

std::vector<std::string> CustomProxy::stringsOf(const KeyPath& path) const {
  const Json v = _valueAt(path);
  std::vector<std::string> out;
  if (v.is_array()) {
    for (const auto& item : v) out.push_back(jsonText(item));
  } else if (v.is_string() && !v.get_ref<const std::string&>().empty()) {
    out.push_back(v.get<std::string>());
  }
  return out;
}

std::set<std::string> CustomProxy::ownedKeysOf(ProxyField f) {
  const KeyPath& base = proxyFieldPath(f);
  std::set<std::string> out;
  for (auto other : Enum<ProxyField>::values()) {
    const KeyPath& p = proxyFieldPath(other);
    if (p.size() == base.size() + 1 && std::equal(base.begin(), base.end(), p.begin()))
      out.insert(p.back());
  }
  return out;
}

OrderedMap<std::string> CustomProxy::stringMapOf(ProxyField f) const {
  std::set<std::string> owned;
  for (const auto& k : ownedKeysOf(f)) owned.insert(asciiLower(k));
  OrderedMap<std::string> out;
  const Json v = valueOf(f);
  if (!v.is_object()) return out;
  for (const auto& [k, item] : v.items()) {
    if (item.is_null() || owned.count(asciiLower(k))) continue;
    if (item.is_array()) {
      std::string joined;
      for (size_t i = 0; i < item.size(); ++i) joined += (i ? ", " : "") + jsonText(item[i]);
      out.set(k, joined);
    } else {
      out.set(k, jsonText(item));
    }
  }
  return out;
}

bool CustomProxy::_pluginReads(const std::string& key) const {
  const Json plugin = _valueAt({"plugin"});
  if (plugin.is_null()) return false;
  return containsText(pluginReadKeys(jsonText(plugin)), key);
}

bool CustomProxy::_usesNetwork(const std::string& network) const {
  const Json v = _valueAt({"network"});
  return v.is_string() && v.get_ref<const std::string&>() == network &&
         containsText(choicesOf(ProxyField::network), network);
}

bool CustomProxy::_offers(ProxyField f) const {
  const OfferRule& rule = offerRuleOf(f);
  const std::string t = type();
  switch (rule.kind) {
    case OfferKind::never:
      return false;
    case OfferKind::forTypes:
      return containsText(rule.types, t);
    case OfferKind::allTypesBut:
      return !containsText(rule.types, t);
    case OfferKind::networkChoices:
      return !choicesOf(ProxyField::network).empty();
    case OfferKind::onNetwork:
      return _usesNetwork(rule.network);
    case OfferKind::onWsHttpUpgrade:
      return _usesNetwork(rule.network) &&
             _valueAt({"ws-opts", "v2ray-http-upgrade"}) == Json(true);
    case OfferKind::onPluginKey:
      return t == "ss" && _pluginReads(proxyFieldPath(f).back());
    case OfferKind::onObfsValue:
      return containsText(rule.types, t) && !_valueAt({"obfs"}).is_null();
  }
  return false;
}

}  // namespace tw
