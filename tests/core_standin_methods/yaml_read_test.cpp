// The stand-in's own YAML reading: scalars typed as the core's decoder types them, anchors and
// merge keys, and the refusals that keep a hostile or mistaken file from loading.
#include <gtest/gtest.h>

#include <cmath>

#include "yaml_read.h"

namespace standin::test {
namespace {

using Json = nlohmann::ordered_json;

// Checks the YAML reader by comparing what readYaml returns with expected JSON, or the text of its
// YamlError with the expected message. Most tests walk a table of cases and name the failing case
// in the assertion. Refusals go through this helper, which turns the error into a string and gives
// "no error" when the text was accepted, so a missing refusal shows up as a plain mismatch. Limits
// are the reader's defaults unless a test passes its own.
std::string readErrorOf(const std::string& text, const YamlLimits& limits = {}) {
  try {
    readYaml(text, limits);
  } catch (const YamlError& e) {
    return e.what();
  }
  return "no error";
}

TEST(StandinYamlRead, ScalarsAreTypedAsTheCoreTypesThem) {
  struct Case {
    const char* written;
    Json value;
  };
  // Plain scalars take their type from their spelling: 0755 is octal, 7*64 + 5*8 + 5 = 493, and
  // 0o17 is 8 + 7 = 15. Quotes or !!str keep a text a text, while an explicit !!int turns even a
  // quoted "12" into a number. A spelling that does not complete a number, such as 0x or 1.2.3,
  // stays text.
  const Case cases[] = {
      {"", nullptr},
      {"~", nullptr},
      {"null", nullptr},
      {"NULL", nullptr},
      {"true", true},
      {"False", false},
      {"TRUE", true},
      {"yes", "yes"},
      {"off", "off"},
      {"7890", 7890},
      {"-12", -12},
      {"+5", 5},
      {"7_890", 7890},
      {"0x1F", 31},
      {"0o17", 15},
      {"0b101", 5},
      {"0755", 493},
      {"0", 0},
      {"9223372036854775807", INT64_C(9223372036854775807)},
      {"18446744073709551615", UINT64_C(18446744073709551615)},
      {"1.5", 1.5},
      {"-.5", -0.5},
      {"1e3", 1000.0},
      {".inf", std::numeric_limits<double>::infinity()},
      {"-.Inf", -std::numeric_limits<double>::infinity()},
      {"0x", "0x"},
      {"1.2.3", "1.2.3"},
      {"2024-01-02", "2024-01-02"},
      {"10:00", "10:00"},
      {"\"7890\"", "7890"},
      {"'true'", "true"},
      {"!!str 42", "42"},
      {"!!str", ""},
      {"''", ""},
      {"!!int \"12\"", 12},
      {"!!float 3", 3.0},
      {"🇭🇰 香港 01", "🇭🇰 香港 01"},
  };
  for (const auto& c : cases) {
    // Each scalar is read as a map value, so the empty case becomes "v: " and must give null.
    const Json read = readYaml(std::string("v: ") + c.written + "\n");
    EXPECT_EQ(read.at("v"), c.value) << c.written;
    // Equality alone is too weak here: the JSON library finds 3 and 3.0 equal, so only the type
    // shows that !!float 3 became a floating-point value.
    EXPECT_EQ(read.at("v").type(), c.value.type()) << c.written;
  }
  // NaN is not equal even to itself, so it cannot stand in the table above.
  EXPECT_TRUE(std::isnan(readYaml("v: .nan\n").at("v").get<double>()));
}

TEST(StandinYamlRead, AnchorsAndMergeKeysBringTheKeysAMapDoesNotWrite) {
  struct Case {
    const char* name;
    const char* text;
    const char* json;
  };
  // Where a merged key lands matters as much as its value. With {<<: *b, port: 2} and b holding
  // port 1 and udp true, the result is udp then port 2: the written port wins and keeps its own
  // place after the merged keys.
  const Case cases[] = {
      {"an alias repeats the anchored value", "a: &x [1, {k: v}]\nb: *x\n",
       R"({"a":[1,{"k":"v"}],"b":[1,{"k":"v"}]})"},
      {"a merged map's keys stand where the merge key is",
       "base: &b {type: ss, port: 443}\np: {name: n, <<: *b}\n",
       R"({"base":{"type":"ss","port":443},"p":{"name":"n","type":"ss","port":443}})"},
      {"a key written before the merge wins", "b: &b {port: 1, udp: true}\np: {port: 2, <<: *b}\n",
       R"({"b":{"port":1,"udp":true},"p":{"port":2,"udp":true}})"},
      {"a key written after the merge wins and stands where it is written",
       "b: &b {port: 1, udp: true}\np: {<<: *b, port: 2}\n",
       R"({"b":{"port":1,"udp":true},"p":{"udp":true,"port":2}})"},
      {"in a list of maps the earlier map wins",
       "x: &x {a: 1}\ny: &y {a: 2, b: 2}\np:\n  <<: [*x, *y]\n  c: 3\n",
       R"({"x":{"a":1},"y":{"a":2,"b":2},"p":{"a":1,"b":2,"c":3}})"},
      {"a quoted << is an ordinary key", "p: {'<<': 1}\n", R"({"p":{"<<":1}})"},
      {"a later anchor of the same name replaces the earlier", "a: &x 1\nb: &x 2\nc: *x\n",
       R"({"a":1,"b":2,"c":2})"},
      {"keys are kept as written", "1: a\nnull: b\n0x10: c\n",
       R"({"1":"a","null":"b","0x10":"c"})"},
      {"only the first document counts", "a: 1\n---\na: 2\n", R"({"a":1})"},
      {"an empty text is null", "", "null"},
      {"a comment alone is null", "# nothing\n", "null"},
  };
  // An ordered_json object compares its members in sequence, so a right value in the wrong
  // position fails too.
  for (const auto& c : cases) EXPECT_EQ(readYaml(c.text), Json::parse(c.json)) << c.name;
}

TEST(StandinYamlRead, MistakesAndHostileFilesAreRefusedWithTheirLine) {
  struct Case {
    const char* name;
    std::string text;
    const char* error;
  };
  const Case cases[] = {
      {"a key written twice", "a: 1\nb: 2\na: 3\n",
       "line 3: mapping key \"a\" already defined at line 1"},
      {"a key written twice in a nested map", "p:\n  name: x\n  name: y\n",
       "line 3: mapping key \"name\" already defined at line 2"},
      {"a merge of a text", "p:\n  <<: text\n",
       "line 2: a merge key takes a map or a list of maps"},
      {"a merge of a list holding a text", "p:\n  <<: [{a: 1}, b]\n",
       "line 2: a merge key takes a map or a list of maps"},
      {"an alias to no anchor", "a: 1\nb: *nope\n", "line 2: unknown alias \"nope\""},
      {"an alias to the map it stands in", "a: &x {b: *x}\n", "line 1: unknown alias \"x\""},
      {"a map as a key", "? {a: 1}\n: v\n", "line 1: a mapping key must be a single value"},
      {"a tab as indentation", "a:\n\tb: 1\n",
       "line 2: found character that cannot start any token while scanning for the next token"},
      {"an unclosed flow list", "a: [1, 2\nb: 3\n",
       "line 2: did not find expected ',' or ']' while parsing a flow sequence"},
  };
  for (const auto& c : cases) EXPECT_EQ(readErrorOf(c.text), c.error) << c.name;
}

TEST(StandinYamlRead, DepthAndAliasExpansionAreCapped) {
  YamlLimits small;
  // Tiny limits put both sides of the depth boundary within reach of one-line documents.
  small.maxDepth = 8;
  small.maxExpandedBytes = 4096;
  EXPECT_EQ(readErrorOf("a: [[[[[[[[[1]]]]]]]]]\n", small),
            "line 1: the document is nested deeper than 8 levels");
  // The outer map counts as a level too, so seven lists inside it reach exactly the eight allowed.
  EXPECT_EQ(readYaml("a: [[[[[[[1]]]]]]]\n", small), Json::parse(R"({"a":[[[[[[[1]]]]]]]})"));
  // Far deeper than any stack could take by recursion.
  EXPECT_EQ(readErrorOf(std::string(200000, '[')),
            "line 1: the document is nested deeper than 1000 levels");
  std::string deepBlock;
  for (int i = 0; i < 1010; ++i) deepBlock += std::string(i, ' ') + "k:\n";
  EXPECT_EQ(readErrorOf(deepBlock), "line 1001: the document is nested deeper than 1000 levels");

  // Each level doubles the one before: nine levels of ten aliases is a billion values.
  std::string laughs = "l0: &l0 [lol, lol, lol, lol, lol, lol, lol, lol, lol, lol]\n";
  for (int i = 1; i < 10; ++i) {
    laughs += "l" + std::to_string(i) + ": &l" + std::to_string(i) + " [";
    // For i = 1 this builds "l1: &l1 [*l0, *l0, ...]"; each level refers only to the one before,
    // whose anchor is already defined.
    for (int j = 0; j < 10; ++j) laughs += (j ? ", *l" : "*l") + std::to_string(i - 1);
    laughs += "]\n";
  }
  EXPECT_NE(readErrorOf(laughs).find("Expanding aliases would take the document past 64 MiB"),
            std::string::npos);
  YamlLimits oneMiB;
  oneMiB.maxExpandedBytes = std::size_t{1} << 20;
  // The anchored text is 100,000 bytes, so eight aliases bring in 800,000 bytes, still under the
  // limit of 1,048,576.
  std::string wide = "a: &a " + std::string(100000, 'x') + "\nb:\n";
  for (int i = 0; i < 8; ++i) wide += "  - *a\n";
  EXPECT_EQ(readYaml(wide, oneMiB).at("b").size(), 8u);
  for (int i = 8; i < 12; ++i) wide += "  - *a\n";
  EXPECT_EQ(readErrorOf(wide, oneMiB),
            "line 12: Expanding aliases would take the document past 1 MiB");
}

TEST(StandinYamlRead, ALargeProfileReadsWhole) {
  // Long maps and lists are read in one pass; a per-key search would make this crawl.
  std::string text = "hosts:\n";
  for (int i = 0; i < 60000; ++i) text += "  host" + std::to_string(i) + ".example: 10.0.0.1\n";
  text += "proxies:\n";
  for (int i = 0; i < 60000; ++i)
    text += "  - {name: p" + std::to_string(i) + ", type: ss, port: " + std::to_string(i) + "}\n";
  const Json read = readYaml(text);
  // A wrong size stops the test here, before the lookups below could throw on a missing element.
  ASSERT_EQ(read.at("hosts").size(), 60000u);
  EXPECT_EQ(read.at("hosts").at("host59999.example"), "10.0.0.1");
  ASSERT_EQ(read.at("proxies").size(), 60000u);
  // An entry from the middle, whose name and port both carry its index, shows that the list kept
  // its order.
  EXPECT_EQ(read.at("proxies").at(12345),
            Json::parse(R"({"name":"p12345","type":"ss","port":12345})"));
}

}  // namespace
}  // namespace standin::test
