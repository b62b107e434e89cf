/*
 * Feeds short YAML texts to loadYaml and compares the resulting tree: how scalars get their type,
 * how keys and merges are ordered, and which texts are refused. Lookups return a pointer into the
 * tree, null when the key is absent, so the tests dereference them just for keys they wrote
 * themselves. The later tests build large or deeply nested texts in loops, to separate honest
 * documents from those that would exhaust memory or the stack. The last one takes a tree to JSON
 * and back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "yaml/yaml_json.h"
#include "yaml/yaml_reader.h"

namespace tw {
namespace {

TEST(YamlReader, ResolvesPlainScalarsByCoreSchema) {
  YamlValue doc = loadYaml(R"(
a: 123
b: -7
c: 0x1F
d: 0o17
e: 1.5
f: 1e3
g: .inf
h: -.inf
i: true
j: False
k: ~
l: null
m:
n: yes
o: 0123
p: 1_000
q: 99999999999999999999
r: .nan
)");
  // Dereferences the lookup, so the key must be in the document.
  auto get = [&](const char* k) { return *doc.find(k); };
  EXPECT_EQ(get("a"), YamlValue(int64_t(123)));
  EXPECT_EQ(get("b"), YamlValue(int64_t(-7)));
  EXPECT_EQ(get("c"), YamlValue(int64_t(31)));
  EXPECT_EQ(get("d"), YamlValue(int64_t(15)));
  EXPECT_EQ(get("e"), YamlValue(1.5));
  EXPECT_EQ(get("f"), YamlValue(1000.0));
  EXPECT_EQ(get("g"), YamlValue(HUGE_VAL));
  EXPECT_EQ(get("h"), YamlValue(-HUGE_VAL));
  EXPECT_EQ(get("i"), YamlValue(true));
  EXPECT_EQ(get("j"), YamlValue(false));
  EXPECT_TRUE(get("k").isNull());
  EXPECT_TRUE(get("l").isNull());
  EXPECT_TRUE(get("m").isNull());
  EXPECT_EQ(get("n"), YamlValue("yes"));
  // The expectation is a C++ octal literal too: 0123 is 64 + 2*8 + 3 = 83 on both sides.
  EXPECT_EQ(get("o"), YamlValue(int64_t(0123)));  // a leading 0 is octal to the core
  EXPECT_EQ(get("p"), YamlValue(int64_t(1000)));
  // Twenty nines exceed int64_t, so the number falls back to a double instead of wrapping round.
  EXPECT_TRUE(get("q").isDouble());
  // NaN is unequal to itself, so comparing values would fail even when the reader is right.
  EXPECT_TRUE(std::isnan(*get("r").asDouble()));
}

// Quotes and block style switch off type resolution, and a tag overrides either: !!str keeps 1e3
// as text and !!int turns the quoted 12 into a number. The literal block keeps its final line
// break, hence "null\n".
TEST(YamlReader, QuotedBlockAndTaggedScalarsStayText) {
  YamlValue doc =
      loadYaml("a: '123'\nb: \"true\"\nc: !!str 1e3\nd: |\n  null\ne: ''\nf: !!int \"12\"\n");
  EXPECT_EQ(*doc.find("a"), YamlValue("123"));
  EXPECT_EQ(*doc.find("b"), YamlValue("true"));
  EXPECT_EQ(*doc.find("c"), YamlValue("1e3"));
  EXPECT_EQ(*doc.find("d"), YamlValue("null\n"));
  EXPECT_EQ(*doc.find("e"), YamlValue(""));
  EXPECT_EQ(*doc.find("f"), YamlValue(int64_t(12)));
}

// A key is resolved first and then turned into text, so 0x10 becomes "16". The order is that of
// the document, neither sorted nor grouped by type.
TEST(YamlReader, KeysBecomeTextAndKeepDocumentOrder) {
  YamlValue doc = loadYaml("z: 1\n10: 2\ntrue: 3\n0x10: 4\na: 5\n");
  std::vector<std::string> keys;
  for (const auto& e : *doc.asMap()) keys.push_back(e.key);
  EXPECT_EQ(keys, (std::vector<std::string>{"z", "10", "true", "16", "a"}));
}

TEST(YamlReader, MergeKeysFillMissingEntriesAtTheirPosition) {
  YamlValue doc = loadYaml(R"(
base: &b {type: ss, port: 1, udp: true}
other: &o {cipher: x}
p:
  name: a
  <<: [*b, *o]
  port: 2
q:
  "<<": *b
)");
  const YamlMap& p = *doc.find("p")->asMap();
  std::vector<std::string> keys;
  for (const auto& e : p) keys.push_back(e.key);
  // Merged entries stand where the << stood, between name and port. From b come type and udp; its
  // port is left out because p has one of its own, which keeps its place at the end.
  EXPECT_EQ(keys, (std::vector<std::string>{"name", "type", "udp", "cipher", "port"}));
  EXPECT_EQ(*p.find("port"), YamlValue(int64_t(2)));
  EXPECT_TRUE(doc.find("q")->find("<<")->isMap());  // a quoted "<<" is an ordinary key
}

TEST(YamlReader, EmptyAndCommentOnlyTextsHoldNoDocument) {
  for (const char* text : {"", "   \n", "# only a comment\n", "~\n", "---\n"})
    EXPECT_TRUE(loadYaml(text).isNull()) << text;
}

// The last two texts fail for other reasons: an alias without an anchor, and a list used as a
// mapping key.
TEST(YamlReader, SyntaxErrorsNameTheLine) {
  try {
    loadYaml("a: [1, 2\nb: 3\n");
    FAIL();
  } catch (const YamlException& e) {
    EXPECT_NE(std::string(e.what()).find("line"), std::string::npos) << e.what();
  }
  EXPECT_THROW(loadYaml("a: *missing\n"), YamlException);
  EXPECT_THROW(loadYaml("? [1, 2]\n: x\n"), YamlException);
}

// The list a has ten items, and each of the nine lists after it names the previous one ten times,
// so j would expand to 10^10 scalars from a text of a few hundred bytes.
TEST(YamlReader, AliasBombIsRefused) {
  std::string bomb = "a: &a [x, x, x, x, x, x, x, x, x, x]\n";
  char prev = 'a';
  for (char c = 'b'; c <= 'j'; ++c, ++prev) {
    bomb += std::string(1, c) + ": &" + c + " [";
    // The variable prev trails c by one letter, so each list refers to the one just defined.
    for (int i = 0; i < 10; ++i) bomb += std::string(i ? ", *" : "*") + prev;
    bomb += "]\n";
  }
  try {
    loadYaml(bomb);
    FAIL() << "expanded an alias bomb";
  } catch (const YamlException& e) {
    EXPECT_NE(std::string(e.what()).find("alias"), std::string::npos);
  }
}

// 200 groups sharing 1000 names make 200000 items after expansion, a size the alias limit has to
// let through.
TEST(YamlReader, SharedListsThroughAliasesAreFine) {
  std::string text = "all: &all [";
  for (int i = 0; i < 1000; ++i) text += (i ? ", p" : "p") + std::to_string(i);
  text += "]\ngroups:\n";
  for (int i = 0; i < 200; ++i) text += "  - {name: g" + std::to_string(i) + ", proxies: *all}\n";
  YamlValue doc = loadYaml(text);
  EXPECT_EQ(doc.find("groups")->asList()->size(), 200u);
}

// A reader that followed each bracket with a recursive call and no limit could run out of stack
// here.
TEST(YamlReader, DeepNestingIsRefused) {
  std::string deep(100000, '[');
  EXPECT_THROW(loadYaml(deep), YamlException);
}

TEST(YamlReader, LargeMapsLookUpThroughTheIndex) {
  std::string text;
  for (int i = 0; i < 500; ++i) text += "k" + std::to_string(i) + ": " + std::to_string(i) + "\n";
  YamlValue doc = loadYaml(text);
  EXPECT_EQ(doc.asMap()->size(), 500u);
  EXPECT_EQ(*doc.find("k499"), YamlValue(int64_t(499)));
  EXPECT_EQ(doc.find("k500"), nullptr);
  // Erasing works on a copy. Removing k3 shifts the entries behind it, so finding k4 afterwards
  // shows that lookup still works after the shift.
  YamlMap m = *doc.asMap();
  m.erase("k3");
  EXPECT_EQ(m.find("k3"), nullptr);
  EXPECT_NE(m.find("k4"), nullptr);
}

// 9007199254740993 is 2^53 + 1, which a double cannot hold. It would come out ending in 992 if
// either conversion went through floating point.
TEST(YamlJson, ConvertsBothWaysKeepingOrderAndIntegers) {
  YamlValue doc = loadYaml("b: 9007199254740993\na: [1.5, x, null, {c: true}]\n");
  Json j = yamlToJson(doc);
  EXPECT_EQ(j.dump(), R"({"b":9007199254740993,"a":[1.5,"x",null,{"c":true}]})");
  EXPECT_EQ(jsonToYaml(j), doc);
}

}  // namespace
}  // namespace tw
