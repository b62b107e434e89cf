#include <algorithm>

#include "models/clash/custom_proxy.h"
#include "models/clash/proxy_field_catalogue.h"
#include "models/clash/proxy_field_path.h"

namespace tw {
namespace {

bool hasListedField(const std::vector<ProxyField>& list, ProxyField f) {
  return std::find(list.begin(), list.end(), f) != list.end();
}

}  // namespace

CustomProxy CustomProxy::withDefinition(Json d) const {
  CustomProxy copy = *this;
  copy.definition = std::move(d);
  return copy;
}

CustomProxy CustomProxy::withValueAt(const KeyPath& path, const Json& value) const {
  return withDefinition(_withPath(definition, path, value));
}

CustomProxy CustomProxy::withField(ProxyField f, const Json& value) const {
  const auto before = options();
  CustomProxy next = withValueAt(proxyFieldPath(f), value);
  const auto after = next.options();
  for (auto option : before)
    if (!hasListedField(after, option))
      next.definition = _withPath(next.definition, proxyFieldPath(option), nullptr);
  return next;
}

CustomProxy CustomProxy::withEntries(ProxyField f, const OrderedMap<std::string>& entries) const {
  const Json stored = valueOf(f);
  const Json current = stored.is_object() ? stored : Json::object();
  const auto texts = stringMapOf(f);
  std::set<std::string> owned;
  for (const auto& k : ownedKeysOf(f)) owned.insert(asciiLower(k));

  Json result = Json::object();
  for (const auto& [k, v] : current.items())
    if (owned.count(asciiLower(k))) result[k] = v;
  for (const auto& [k, text] : entries) {
    const std::string* shown = texts.find(k);
    if (shown && *shown == text && current.contains(k)) {
      result[k] = current.at(k);
    } else if (f == ProxyField::httpHeaders) {
      // Header values under http-opts are lists.
      result[k] = Json::array({text});
    } else {
      result[k] = text;
    }
  }
  return withField(f, result);
}

CustomProxy CustomProxy::withType(const std::string& newType) const {
  if (newType == type()) return *this;
  CustomProxy next = withValue("type", newType);
  for (auto f : Enum<ProxyField>::values()) {
    const Json v = next.valueOf(f);
    if (v.is_null()) continue;
    const bool shown = hasListedField(next.fields(), f) || hasListedField(next.options(), f);
    const auto& was = choicesOf(f);
    const auto& now = next.choicesOf(f);
    const bool allowed = v.is_string() && std::find(now.begin(), now.end(),
                                                    v.get_ref<const std::string&>()) != now.end();
    if (!shown || (was != now && !allowed)) next = next.withField(f, nullptr);
  }
  for (const auto& [f, value] : typeDefaultsOf(newType))
    if (next.valueOf(f).is_null()) next = next.withField(f, value);
  return next;
}

}  // namespace tw
