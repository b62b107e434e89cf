// The schema node's keys by "type" and its hint, and the configuration schema as the records'
// own key tables give it.

#include <gtest/gtest.h>

#include "models/clash/dns.h"
#include "models/clash/patch_clash_config.h"
#include "models/clash/proxy_group.h"
#include "models/clash/sniffer.h"
#include "models/editor/editor_schema.h"

namespace tw {
namespace {

// Checks which keys a schema node offers and what hint it shows, then holds the built
// configuration schema against the field tables of the record types. The node tests put together
// small schemas by hand from leaves that differ in their values, while the ClashSchema tests read
// the roots handed out by clashConfigSchema and editorSchemaRoot. Field lists keep their order, so
// keysOf turns them into plain strings that can be compared in sequence and read in a failure
// message.
std::vector<std::string> keysOf(const YamlFields& fields) {
  std::vector<std::string> out;
  for (const auto& [key, schema] : fields) out.push_back(key.toStdString());
  return out;
}

YamlSchema scalarWith(QStringList values) {
  YamlSchema s;
  s.values = std::move(values);
  return s;
}

TEST(YamlSchemaNode, FieldsForByDiscriminator) {
  const YamlSchema a = scalarWith({"a"});
  const YamlSchema b = scalarWith({"b"});
  YamlSchema node;
  node.kind = YamlKind::map;
  // Fields point at their schemas, so the leaves must outlive the node. It also lets the test tell
  // by address which schema a key ended up with.
  node.fields = {{"name", &a}, {"type", &a}};
  EXPECT_EQ(keysOf(node.fieldsFor(u"x")), (std::vector<std::string>{"name", "type"}));

  // Only udp stands in both variants, with a different leaf in each, which makes the merge rule
  // visible. For vmess the shared name and type come first, then the variant's own uuid and udp.
  node.variants = {{"ss", {{"cipher", &a}, {"udp", &a}}}, {"vmess", {{"uuid", &a}, {"udp", &b}}}};
  EXPECT_EQ(keysOf(node.fieldsFor(u"vmess")),
            (std::vector<std::string>{"name", "type", "uuid", "udp"}));
  // No discriminator, or one naming no variant: every variant, a repeated key once at its first
  // place with the last schema.
  for (const auto& fields : {node.fieldsFor(), node.fieldsFor(u"nope")}) {
    // The ss variant adds cipher and udp, then vmess adds uuid and finds udp already there. So udp
    // keeps its place before uuid but now points at the leaf of vmess.
    EXPECT_EQ(keysOf(fields), (std::vector<std::string>{"name", "type", "cipher", "udp", "uuid"}));
    EXPECT_EQ(findYamlField(fields, u"udp"), &b);
  }
}

TEST(YamlSchemaNode, Hints) {
  YamlSchema map;
  map.kind = YamlKind::map;
  YamlSchema list;
  list.kind = YamlKind::list;
  struct Case {
    YamlSchema schema;
    const char* hint;
  };
  // Three values are written out whole, while five are cut after the third and end in an ellipsis.
  // A scalar without values gives an empty hint.
  const Case cases[] = {
      {map, "{…}"},
      {list, "[…]"},
      {scalarWith({"true", "false"}), "true | false"},
      {scalarWith({"rule", "global", "direct"}), "rule | global | direct"},
      {scalarWith({"a", "b", "c", "d", "e"}), "a | b | c | …"},
      {scalarWith({}), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.schema.hint(), QString::fromUtf8(c.hint));
}

TEST(ClashSchema, RootBeginsInTheCoresOrderAndHoldsEveryPatchKey) {
  const YamlSchema& root = clashConfigSchema();
  const auto keys = keysOf(root.fields);
  const std::vector<std::string> head{
      "mixed-port",         "port",           "socks-port",         "redir-port",
      "tproxy-port",        "ss-config",      "vmess-config",       "inbound-tfo",
      "inbound-mptcp",      "allow-lan",      "bind-address",       "lan-allowed-ips",
      "lan-disallowed-ips", "authentication", "skip-auth-prefixes", "mode",
      "log-level"};
  // This must stop the test before the next line, since stepping head.size() places into a shorter
  // list would run past its end.
  ASSERT_GE(keys.size(), head.size());
  EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + head.size()), head);
  EXPECT_EQ(findYamlField(root.fields, u"mode")->values, QStringList({"rule", "global", "direct"}));
  EXPECT_EQ(findYamlField(root.fields, u"lan-allowed-ips")->kind, YamlKind::list);
  // A key of the patch's table is completed without a list of its own.
  std::apply(
      [&](const auto&... f) {
        // The table is a tuple of field descriptors; apply unpacks it and the pack expansion
        // gathers the keys into a list to loop over. A field added to the record is therefore
        // checked here without a change to the test.
        for (std::string_view key : {f.key...}) {
          // These keys of the patch are not required in the schema: those ending in "-keys" and
          // the two named ones.
          if (key.ends_with("-keys") || key == "tun-override" || key == "interface-name-mode")
            continue;
          // The length is passed along because a string_view need not end in a null character.
          EXPECT_TRUE(findYamlField(root.fields, QString::fromUtf8(key.data(), key.size()))) << key;
        }
      },
      PatchClashConfig::fields());
  for (const char* section : {"proxies", "proxy-groups", "proxy-providers", "rule-providers",
                              "rules", "sub-rules", "dns", "tun", "sniffer", "ntp"})
    EXPECT_TRUE(findYamlField(root.fields, QString::fromUtf8(section))) << section;
}

TEST(ClashSchema, SectionsFollowTheirRecords) {
  const YamlSchema& dns = editorSchemaRoot(EditorSchema::dns);
  std::apply(
      [&](const auto&... f) {
        for (std::string_view key : {f.key...})
          EXPECT_TRUE(findYamlField(dns.fields, QString::fromUtf8(key.data(), key.size()))) << key;
      },
      Dns::fields());
  // A settings choice offers its own options; a nested record is a mapping.
  EXPECT_EQ(findYamlField(dns.fields, u"enhanced-mode")->values,
            QStringList({"normal", "fake-ip", "redir-host"}));
  const YamlSchema* filter = findYamlField(dns.fields, u"fallback-filter");
  ASSERT_EQ(filter->kind, YamlKind::map);
  // A boolean field is offered as the two words true and false.
  EXPECT_EQ(findYamlField(filter->fields, u"geoip")->values, QStringList({"true", "false"}));
  EXPECT_EQ(editorSchemaWrapperKey(EditorSchema::dns), QStringLiteral("dns"));
  // The whole configuration sits under no key of its own, so the result tests false, while the dns
  // section gives its key.
  EXPECT_FALSE(editorSchemaWrapperKey(EditorSchema::config));
  EXPECT_EQ(editorSchemaRoot(EditorSchema::sniffer).kind, YamlKind::map);
  EXPECT_TRUE(findYamlField(editorSchemaRoot(EditorSchema::sniffer).fields, u"skip-domain"));
}

TEST(ClashSchema, EntriesVaryByType) {
  const YamlSchema& root = clashConfigSchema();
  // The item is the schema that one entry of the list follows, and it holds the variants by proxy
  // type.
  const YamlSchema* proxy = findYamlField(root.fields, u"proxies")->item;
  ASSERT_TRUE(proxy);
  const auto ss = keysOf(proxy->fieldsFor(u"ss"));
  const auto vmess = keysOf(proxy->fieldsFor(u"vmess"));
  const auto has = [](const std::vector<std::string>& keys, const char* key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
  };
  EXPECT_TRUE(has(ss, "cipher") && has(ss, "plugin") && has(ss, "name") && has(ss, "server"));
  // This shows that the type narrows the keys: with no type, or an unknown one, the union of the
  // variants would bring in the uuid of vmess.
  EXPECT_FALSE(has(ss, "uuid"));
  EXPECT_TRUE(has(vmess, "uuid") && has(vmess, "ws-opts"));
  // The protocol's own choices: a vmess cipher is offered from the catalogue.
  EXPECT_FALSE(findYamlField(proxy->fieldsFor(u"ss"), u"cipher")->values.isEmpty());

  const YamlSchema& group = editorSchemaRoot(EditorSchema::proxyGroup);
  EXPECT_TRUE(findYamlField(group.fieldsFor(u"url-test"), u"tolerance"));
  EXPECT_FALSE(findYamlField(group.fieldsFor(u"select"), u"tolerance"));
  // Without a type the fields of every variant are joined, so a key missing here is offered for no
  // group type.
  EXPECT_FALSE(findYamlField(group.fieldsFor(), u"profileId"));  // the client's own key
  EXPECT_EQ(findYamlField(group.fields, u"type")->values,
            QStringList({"select", "url-test", "fallback", "load-balance", "relay"}));
  // The names in a group's list are scalars marked as policies, not plain text.
  EXPECT_EQ(findYamlField(group.fields, u"proxies")->item->scalar, YamlScalar::policy);
}

}  // namespace
}  // namespace tw
