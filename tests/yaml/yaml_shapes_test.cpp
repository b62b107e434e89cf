// Configuration shapes seen in real subscriptions: each reads as expected and survives a write.
#include <gtest/gtest.h>

#include "yaml/yaml_json.h"
#include "yaml/yaml_reader.h"
#include "yaml/yaml_writer.h"

namespace tw {
namespace {

// One table row: the name labels failures, the text is read as YAML, and the tree it gives is
// compared with the JSON.
struct Shape {
  const char* name;
  const char* text;
  const char* json;  // the expected tree as compact JSON
};

// Neighbouring string literals are joined by the compiler, so an entry can span several lines. The
// merge rows fix two rules: merged keys take the place of the <<, and where several maps are
// merged the earlier one wins, so y is 1 from a and not 2 from b. A key written in the map itself
// beats both, as z: 3 and udp: false show. In the number row 0x1a2b is 4096 + 2560 + 32 + 11 =
// 6699.
const Shape kShapes[] = {
    {"merge keys in flow maps",
     "base: &b {type: ss, cipher: aes-128-gcm, udp: true}\n"
     "proxies:\n"
     "  - {<<: *b, name: \"🇭🇰 香港 01\", server: a.example, port: 443}\n"
     "  - {<<: *b, name: 日本 02, udp: false}\n",
     R"({"base":{"type":"ss","cipher":"aes-128-gcm","udp":true},"proxies":[)"
     R"({"type":"ss","cipher":"aes-128-gcm","udp":true,"name":"🇭🇰 香港 01","server":"a.example","port":443},)"
     R"({"type":"ss","cipher":"aes-128-gcm","name":"日本 02","udp":false}]})"},
    {"anchored member list shared by groups",
     "proxy-groups:\n"
     "  - name: 🚀 节点选择\n    type: select\n    proxies: &all [♻️ 自动选择, DIRECT]\n"
     "  - {name: 🎯 全球直连, type: select, proxies: *all}\n",
     R"({"proxy-groups":[{"name":"🚀 节点选择","type":"select","proxies":["♻️ 自动选择","DIRECT"]},)"
     R"({"name":"🎯 全球直连","type":"select","proxies":["♻️ 自动选择","DIRECT"]}]})"},
    {"merge of a list of maps, explicit keys win",
     "a: &a {x: 1, y: 1}\nb: &b {y: 2, z: 2}\nc: {<<: [*a, *b], z: 3}\n",
     R"({"a":{"x":1,"y":1},"b":{"y":2,"z":2},"c":{"x":1,"y":1,"z":3}})"},
    {"rules with quotes, comments and CJK targets",
     "rules:\n"
     "  - DOMAIN-SUFFIX,google.com,🚀 节点选择 # comment\n"
     "  - 'DOMAIN-KEYWORD,a: b,DIRECT'\n"
     "  - \"MATCH,漏网之鱼\"\n",
     R"({"rules":["DOMAIN-SUFFIX,google.com,🚀 节点选择","DOMAIN-KEYWORD,a: b,DIRECT","MATCH,漏网之鱼"]})"},
    // 07890 is no octal (an 8, a 9), so the core's float reading takes it.
    {"numbers the core reads loosely",
     "port: 07890\nmixed-port: 7_890\nrouting-mark: 0x1a2b\nkeep-alive-interval: 30\n",
     R"({"port":7890.0,"mixed-port":7890,"routing-mark":6699,"keep-alive-interval":30})"},
    {"folded and literal blocks",
     "script:\n  code: |\n    def main(ctx):\n      return 'DIRECT'\nnote: >-\n  one\n  two\n",
     R"({"script":{"code":"def main(ctx):\n  return 'DIRECT'\n"},"note":"one two"})"},
    {"explicit document, tags and a second document ignored",
     "%YAML 1.1\n---\na: !!str 123\nb: !!int \"7\"\n...\n---\nc: 1\n", R"({"a":"123","b":7})"},
    {"hosts map with dotted and wildcard keys",
     "hosts:\n  '*.lan': 192.168.1.1\n  router.local: [10.0.0.1, 10.0.0.2]\n  \"+.cn\": ::1\n",
     R"({"hosts":{"*.lan":"192.168.1.1","router.local":["10.0.0.1","10.0.0.2"],"+.cn":"::1"}})"},
};

// Each shape is read, compared with its JSON, written and read again. The written text may differ
// from the original, since anchors, comments and quoting style are no part of the tree.
TEST(YamlShapes, RealWorldShapesReadAsExpectedAndSurviveAWrite) {
  for (const auto& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    // Declared outside the macro, because ASSERT_NO_THROW puts its statement in a block of its own
    // and the value is needed afterwards.
    YamlValue doc;
    ASSERT_NO_THROW(doc = loadYaml(shape.text));
    EXPECT_EQ(yamlToJson(doc), Json::parse(shape.json));
    const std::string written = writeYaml(doc);
    EXPECT_EQ(loadYaml(written), doc) << written;
    // Writing must be stable: once a document has been through the writer, reading and writing it
    // again gives the same bytes.
    EXPECT_EQ(writeYaml(loadYaml(written)), written);
  }
}

}  // namespace
}  // namespace tw
