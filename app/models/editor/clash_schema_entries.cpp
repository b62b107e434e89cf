// The entries of the configuration: proxies by protocol from the proxy field catalogue, groups
// from the group record, providers from the provider options.
#include <algorithm>
#include <map>

#include "enum/profile_enums.h"
#include "models/clash/proxy_field.h"
#include "models/clash/proxy_field_catalogue.h"
#include "models/clash/proxy_group.h"
#include "models/clash/proxy_provider_options.h"
#include "models/editor/schema_builder.h"

namespace tw::schema_detail {

namespace {

// Compares against a string_view, so the lookup needs no temporary string.
bool contains(const std::vector<std::string>& list, std::string_view value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Whether the catalogue offers the field for a type.
bool offered(ProxyField field, const std::string& type) {
  const OfferRule& rule = offerRuleOf(field);
  switch (rule.kind) {
    case OfferKind::never:
      return false;
    // Both kinds look only at the type list. The obfs value is not known while the schema is
    // built, so such a field is offered for its types whatever that value is.
    case OfferKind::forTypes:
    case OfferKind::onObfsValue:
      return contains(rule.types, type);
    case OfferKind::allTypesBut:
      return !contains(rule.types, type);
    // A type qualifies as soon as the catalogue gives it at least one network to choose from.
    case OfferKind::networkChoices:
      return !choicesFor(ProxyField::network, type).empty();
    // Asks whether the type can use the rule's network, not whether the document has chosen it, so
    // the field stays on offer under every network of that type.
    case OfferKind::onNetwork:
    case OfferKind::onWsHttpUpgrade:
      return contains(choicesFor(ProxyField::network, type), rule.network);
    case OfferKind::onPluginKey:
      return type == "ss";
  }
  return false;
}

// Keys by path, nested where a path has several keys ("ws-opts" → "path").
struct KeyTree {
  // The last key of a path carries the leaf, and the keys before it carry children. The root is
  // only a holder: build never reads its key or leaf.
  QString key;
  const YamlSchema* leaf = nullptr;
  std::vector<KeyTree> children;

  // Finds or adds a child, keeping first-use order. The reference points into a vector, so a later
  // call on the same parent may move the children and leave it dangling; addField is fine because
  // it only goes downwards.
  KeyTree& child(const QString& k) {
    for (auto& c : children)
      if (c.key == k) return c;
    children.push_back({k, nullptr, {}});
    return children.back();
  }
  // Turns the children into fields, depth first. Paths a/b and a/c give one field a, a mapping
  // with b and c. A child that has children of its own becomes a mapping even if it also has a
  // leaf, and its unlisted keys take the plain node.
  YamlFields build(Arena& a) const {
    YamlFields out;
    for (const auto& c : children) {
      if (c.children.empty())
        out.emplace_back(c.key, c.leaf);
      else
        out.emplace_back(c.key, a.map(c.build(a), a.plain()));
    }
    return out;
  }
};

// Only the choice kind depends on the type: the same field may allow different values per
// protocol, so its node is made anew for each one.
const YamlSchema* fieldNode(Arena& a, ProxyField field, const std::string& type) {
  switch (proxyFieldKind(field)) {
    case ProxyFieldKind::toggle:
      return a.toggle();
    case ProxyFieldKind::choice: {
      QStringList values;
      for (const auto& v : choicesFor(field, type)) values << QString::fromStdString(v);
      return a.scalar(values);
    }
    case ProxyFieldKind::list:
      return a.list(a.plain());
    // The keys are free, so there are no fields, just a plain item for any value.
    case ProxyFieldKind::map:
      return a.map({}, a.plain());
    default:
      return a.plain();
  }
}

// Walks or creates the nodes along the field's path and sets the leaf at its end. The first field
// to reach a path wins, so adding one twice changes nothing.
void addField(Arena& a, KeyTree& tree, ProxyField field, const std::string& type) {
  KeyTree* at = &tree;
  for (const auto& k : proxyFieldPath(field)) at = &at->child(QString::fromStdString(k));
  if (!at->leaf) at->leaf = fieldNode(a, field, type);
}

}  // namespace

// Makes one variant for each proxy type on top of the common keys. A key that is in both keeps its
// common position and takes the variant's node once fieldsFor merges them.
const YamlSchema* proxySchema(Arena& a) {
  QStringList types;
  for (const auto& t : proxyTypes()) types << QString::fromStdString(t);
  YamlFields common{{QStringLiteral("name"), a.plain()},
                    {QStringLiteral("type"), a.scalar(types)},
                    {QStringLiteral("server"), a.plain()},
                    {QStringLiteral("port"), a.plain()},
                    {QStringLiteral("udp"), a.toggle()},
                    {QStringLiteral("dialer-proxy"), a.scalar({}, YamlScalar::policy)}};
  std::vector<std::pair<QString, YamlFields>> variants;
  for (const auto& type : proxyTypes()) {
    KeyTree tree;
    // Primary fields go in first, which puts them ahead of the rest in the key order. The second
    // pass over the whole enumeration may meet them again, and addField then keeps what is there.
    for (ProxyField f : primaryFieldsOf(type)) addField(a, tree, f, type);
    for (ProxyField f : Enum<ProxyField>::values())
      if (offered(f, type)) addField(a, tree, f, type);
    variants.emplace_back(QString::fromStdString(type), tree.build(a));
  }
  return a.map(std::move(common), nullptr, std::move(variants));
}

const YamlSchema* proxyGroupSchema(Arena& a) {
  // The client's own bookkeeping keys never reach the core.
  YamlFields all =
      recordFields<ProxyGroup>(a, {"profileId", "id", "use-position", "order", "memberLayout"});
  // These keys hold names of other entries. They are put after the record's fields, whose own
  // nodes would not say what kind of name is meant.
  put(all, QStringLiteral("proxies"), a.list(a.scalar({}, YamlScalar::policy)));
  put(all, QStringLiteral("use"), a.list(a.scalar({}, YamlScalar::proxyProvider)));
  put(all, QStringLiteral("default-selected"), a.scalar({}, YamlScalar::policy));
  put(all, QStringLiteral("empty-fallback"), a.scalar({}, YamlScalar::policy));
  // The keys a group map carries for one type only, as the group's core map writes them.
  const std::map<QString, QString> onlyFor{
      {QStringLiteral("tolerance"), QStringLiteral("url-test")},
      {QStringLiteral("default-selected"), QStringLiteral("select")},
      {QStringLiteral("strategy"), QStringLiteral("load-balance")},
      {QStringLiteral("hash-key"), QStringLiteral("load-balance")}};
  YamlFields common;
  std::vector<std::pair<QString, YamlFields>> variants;
  // Every group type gets a variant, even if it stays empty, so fieldsFor finds the type and
  // returns just the common keys instead of falling back to all variants.
  for (const auto& wire : Enum<GroupType>::wireNames())
    variants.emplace_back(text(wire), YamlFields{});
  // Splits the keys: "proxies" is not in onlyFor and becomes common, while "tolerance" goes to the
  // "url-test" variant alone. The types in onlyFor must be spelled like the wire names, since a
  // key whose type matches no variant would land in neither list.
  for (const auto& [key, node] : all) {
    auto it = onlyFor.find(key);
    if (it == onlyFor.end()) {
      common.emplace_back(key, node);
      continue;
    }
    for (auto& [type, fields] : variants)
      if (type == it->second) fields.emplace_back(key, node);
  }
  return a.map(std::move(common), nullptr, std::move(variants));
}

// Takes the proxy node from the caller, so an inline payload shares it with the configuration's
// "proxies" list.
const YamlSchema* proxyProviderSchema(Arena& a, const YamlSchema* proxy) {
  YamlFields common{
      {QStringLiteral("type"),
       a.scalar({QStringLiteral("http"), QStringLiteral("file"), QStringLiteral("inline")})}};
  // "type" is already in the list, so it stays first and the option keys follow it.
  common = merged(std::move(common), recordFields<ProxyProviderOptions>(a, {"memberLayout"}));
  // "path" is also in the file variant. Without a known type, fieldsFor merges the variants and
  // still lists it once.
  const YamlFields http{{QStringLiteral("url"), a.plain()},
                        {QStringLiteral("path"), a.plain()},
                        {QStringLiteral("interval"), a.plain()},
                        {QStringLiteral("proxy"), a.scalar({}, YamlScalar::policy)},
                        {QStringLiteral("size-limit"), a.plain()},
                        {QStringLiteral("header"), a.map({}, a.list(a.plain()))}};
  const YamlFields file{{QStringLiteral("path"), a.plain()}};
  // Named inlined because inline is a C++ keyword.
  const YamlFields inlined{{QStringLiteral("payload"), a.list(proxy)}};
  return a.map(std::move(common), nullptr,
               {{QStringLiteral("http"), http},
                {QStringLiteral("file"), file},
                {QStringLiteral("inline"), inlined}});
}

// Splits by "type" as the proxy providers do, but its http variant has no "header" and its inline
// payload holds rules without a target, not proxies.
const YamlSchema* ruleProviderSchema(Arena& a) {
  YamlFields common{
      {QStringLiteral("type"),
       a.scalar({QStringLiteral("http"), QStringLiteral("file"), QStringLiteral("inline")})},
      {QStringLiteral("behavior"), a.scalar(enumValues<RuleProviderBehavior>())},
      {QStringLiteral("format"), a.scalar(enumValues<RuleProviderFormat>())}};
  const YamlFields http{{QStringLiteral("url"), a.plain()},
                        {QStringLiteral("path"), a.plain()},
                        {QStringLiteral("interval"), a.plain()},
                        {QStringLiteral("proxy"), a.scalar({}, YamlScalar::policy)},
                        {QStringLiteral("size-limit"), a.plain()}};
  const YamlFields file{{QStringLiteral("path"), a.plain()}};
  const YamlFields inlined{
      {QStringLiteral("payload"), a.list(a.scalar({}, YamlScalar::rulePayload))}};
  return a.map(std::move(common), nullptr,
               {{QStringLiteral("http"), http},
                {QStringLiteral("file"), file},
                {QStringLiteral("inline"), inlined}});
}

}  // namespace tw::schema_detail
