// The configuration root and the editing contexts. The root's keys come from the global
// patch's field table and the section records (DNS, TUN, sniffer, NTP); the head of the list
// keeps the core's own order of its first keys.
#include <QStringList>

#include "models/clash/patch_clash_config.h"
#include "models/clash/profile_tun.h"
#include "models/clash/rule.h"
#include "models/clash/sniffer.h"
#include "models/clash/ntp.h"
#include "models/editor/editor_schema.h"
#include "models/editor/schema_builder.h"

namespace tw {

namespace schema_detail {

// Takes base by value, so a caller can move a list in and get the extended one back. With base
// holding type, proxy and more holding proxy, filter, the result is type, proxy, filter, with the
// proxy node taken from more.
YamlFields merged(YamlFields base, const YamlFields& more) {
  for (const auto& [key, node] : more) put(base, key, node);
  return base;
}

// Scans linearly and stops at the first match, so a list whose keys were unique stays unique.
// Replacing in place matters because the position of a key is its declaration order.
void put(YamlFields& fields, const QString& key, const YamlSchema* node) {
  for (auto& entry : fields) {
    if (entry.first == key) {
      entry.second = node;
      return;
    }
  }
  fields.emplace_back(key, node);
}

}  // namespace schema_detail

namespace {

using namespace schema_detail;

// The arena owns the nodes and the pointers lead into it, so they are valid only as long as this
// object. dns, ntp and sniffer are the very nodes that hang under root, not separate copies.
struct Schemas {
  Arena arena;
  const YamlSchema* root = nullptr;
  const YamlSchema* dns = nullptr;
  const YamlSchema* ntp = nullptr;
  const YamlSchema* sniffer = nullptr;
  const YamlSchema* provider = nullptr;
  const YamlSchema* proxyGroup = nullptr;
  const YamlSchema* rules = nullptr;
  const YamlSchema* shareLinks = nullptr;
};

// Builds the list in three layers: the fixed head, the patch record's keys, then the keys put by
// hand. A later layer replaces the node of an earlier one but not its position, so the hand-made
// nodes must come last to win over those from the records.
YamlFields rootFields(Arena& a, const YamlSchema* proxy, const YamlSchema* group,
                      const YamlSchema* rule) {
  const auto plainList = [&] { return a.list(a.plain()); };
  // The core's first keys, in its order; the patch's node wins where it has the key, so its
  // enumerations give the values.
  YamlFields head{{QStringLiteral("mixed-port"), a.plain()},
                  {QStringLiteral("port"), a.plain()},
                  {QStringLiteral("socks-port"), a.plain()},
                  {QStringLiteral("redir-port"), a.plain()},
                  {QStringLiteral("tproxy-port"), a.plain()},
                  {QStringLiteral("ss-config"), a.plain()},
                  {QStringLiteral("vmess-config"), a.plain()},
                  {QStringLiteral("inbound-tfo"), a.toggle()},
                  {QStringLiteral("inbound-mptcp"), a.toggle()},
                  {QStringLiteral("allow-lan"), a.toggle()},
                  {QStringLiteral("bind-address"), a.scalar({QStringLiteral("*")})},
                  {QStringLiteral("lan-allowed-ips"), plainList()},
                  {QStringLiteral("lan-disallowed-ips"), plainList()},
                  {QStringLiteral("authentication"), plainList()},
                  {QStringLiteral("skip-auth-prefixes"), plainList()},
                  {QStringLiteral("mode"), a.scalar(enumValues<Mode>())},
                  {QStringLiteral("log-level"), a.scalar(enumValues<LogLevel>())}};
  // Keys of the client's own bookkeeping, which no configuration holds.
  YamlFields patch = recordFields<PatchClashConfig>(
      a, {"dns-override-keys", "tun-override", "tun-override-keys", "general-override-keys",
          "interface-name-mode", "tun", "dns"});
  // node refers into head, so the assignment changes the entry where it stands: "mode" stays
  // sixteenth, whatever its place in the patch record.
  for (auto& [key, node] : head)
    if (const YamlSchema* own = findYamlField(patch, key)) node = own;
  // Patch keys that head lacks are appended here in the record's order. patch is still read by
  // this call, so only head may be moved.
  YamlFields out = merged(std::move(head), patch);
  // The keys of this mapping come from the wire names of GeoResource, so a new enumerator shows up
  // here without another edit.
  put(out, QStringLiteral("geox-url"), a.map([&] {
    YamlFields f;
    for (const auto& wire : Enum<GeoResource>::wireNames()) f.emplace_back(text(wire), a.plain());
    return f;
  }()));
  // TUN: the device settings and a profile's TUN overrides, one mapping in the core.
  YamlFields tun = merged(recordFields<Tun>(a), recordFields<ProfileTun>(a));
  // Put after the merge so that these two offer true and false whatever type the records give
  // them.
  put(tun, QStringLiteral("auto-route"), a.toggle());
  put(tun, QStringLiteral("auto-detect-interface"), a.toggle());
  // "tun" and "dns" were skipped in the patch fields, so they are new keys here and land behind
  // all of the patch's own.
  put(out, QStringLiteral("tun"), a.map(std::move(tun)));
  put(out, QStringLiteral("dns"), a.map(recordFields<Dns>(a)));
  put(out, QStringLiteral("sniffer"), a.map(recordFields<Sniffer>(a)));
  put(out, QStringLiteral("ntp"), a.map(recordFields<Ntp>(a)));
  put(out, QStringLiteral("proxies"), a.list(proxy));
  put(out, QStringLiteral("proxy-groups"), a.list(group));
  // The keys of a providers mapping are names the user chooses, so it has no fixed fields and its
  // item schema describes the value under any name.
  put(out, QStringLiteral("proxy-providers"), a.map({}, proxyProviderSchema(a, proxy)));
  put(out, QStringLiteral("rule-providers"), a.map({}, ruleProviderSchema(a)));
  put(out, QStringLiteral("rules"), a.list(rule));
  // One level deeper than "rules": each chosen name holds a list, whose items use the same rule
  // node.
  put(out, QStringLiteral("sub-rules"), a.map({}, a.list(rule)));
  return out;
}

// Built on the first call; the language runs the initialiser of a local static once, even when
// threads race for it. Later calls only return the finished set.
const Schemas& schemas() {
  static const Schemas* built = [] {
    auto* s = new Schemas;  // lives for the program: every node is shared by pointer
    Arena& a = s->arena;
    // Made before the root because the root stores its pointer. The same node also serves the
    // inline payload of a proxy provider and the "proxies" list of the provider context.
    const YamlSchema* proxy = proxySchema(a);
    s->proxyGroup = proxyGroupSchema(a);
    const YamlSchema* rule = a.scalar({}, YamlScalar::rule);
    s->root = a.map(rootFields(a, proxy, s->proxyGroup, rule));
    // These lookups need the finished root and give null for a missing key. rootFields puts all
    // three keys; dropping or renaming one there would leave a null pointer that editorSchemaRoot
    // dereferences.
    s->dns = findYamlField(s->root->fields, QStringLiteral("dns"));
    s->ntp = findYamlField(s->root->fields, QStringLiteral("ntp"));
    s->sniffer = findYamlField(s->root->fields, QStringLiteral("sniffer"));
    // A provider's content: a rule provider's payload or a proxy provider's proxies.
    s->provider = a.map({{QStringLiteral("payload"), a.list(a.scalar({}, YamlScalar::rulePayload))},
                         {QStringLiteral("proxies"), a.list(proxy)}});
    s->rules = a.list(rule);
    s->shareLinks = a.list(a.plain());
    return s;
  }();
  return *built;
}

}  // namespace

const YamlSchema& clashConfigSchema() { return *schemas().root; }

const YamlSchema& editorSchemaRoot(EditorSchema schema) {
  const Schemas& s = schemas();
  switch (schema) {
    case EditorSchema::config:
      return *s.root;
    case EditorSchema::dns:
      return *s.dns;
    case EditorSchema::ntp:
      return *s.ntp;
    case EditorSchema::sniffer:
      return *s.sniffer;
    case EditorSchema::provider:
      return *s.provider;
    case EditorSchema::proxyGroup:
      return *s.proxyGroup;
    case EditorSchema::rules:
      return *s.rules;
    case EditorSchema::shareLinks:
      return *s.shareLinks;
  }
  // Reached only by a value outside the enumerators; it then falls back to the whole
  // configuration.
  return *s.root;
}

// The keys returned must match those rootFields puts at the top level. A provider's content, a
// single group and share links get none, like the whole configuration; relaxedContextFor turns
// that into an empty string.
std::optional<QString> editorSchemaWrapperKey(EditorSchema schema) {
  switch (schema) {
    case EditorSchema::dns:
      return QStringLiteral("dns");
    case EditorSchema::ntp:
      return QStringLiteral("ntp");
    case EditorSchema::sniffer:
      return QStringLiteral("sniffer");
    case EditorSchema::rules:
      return QStringLiteral("rules");
    default:
      return std::nullopt;
  }
}

}  // namespace tw
