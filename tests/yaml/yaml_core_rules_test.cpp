// The reader against the rules of the core's own YAML reader, and against hostile documents.
#include <gtest/gtest.h>

#include <cmath>

#include "yaml/yaml_json.h"
#include "yaml/yaml_reader.h"
#include "yaml/yaml_writer.h"

namespace tw {
namespace {

// Turns the outcome into text, so a document that is wrongly accepted shows up as "no error" in
// the failed comparison. Exceptions of other types are not caught and fail the calling test.
std::string errorOf(std::string_view text, const YamlReadLimits& limits = {}) {
  try {
    loadYaml(text, limits);
  } catch (const YamlException& e) {
    return e.what();
  }
  return "no error";
}

// An unquoted scalar is tried as an integer, then as a float, and otherwise stays text. So 0755 is
// octal, 7*64 + 5*8 + 5 = 493, while 18446744073709551615 does not fit int64_t and becomes a
// double. The oversized hex number has no float reading and stays text. Dates, times and words
// such as yes are text as well.
TEST(YamlCoreRules, PlainScalarsResolveAsTheCoreReadsThem) {
  struct Case {
    const char* text;
    YamlValue want;
  };
  const Case cases[] = {
      {"0755", YamlValue(int64_t(493))},
      {"0b101", YamlValue(int64_t(5))},
      {"-0b101", YamlValue(int64_t(-5))},
      {"1_000", YamlValue(int64_t(1000))},
      {"-0x10", YamlValue(int64_t(-16))},
      {"+0x10", YamlValue(int64_t(16))},
      {"0X1f", YamlValue(int64_t(31))},
      {"0x_1F", YamlValue(int64_t(31))},
      {"0o17", YamlValue(int64_t(15))},
      {"+12", YamlValue(int64_t(12))},
      {"-0", YamlValue(int64_t(0))},
      {"00", YamlValue(int64_t(0))},
      {"-9223372036854775808", YamlValue(std::numeric_limits<int64_t>::min())},
      {"09", YamlValue(9.0)},  // no octal, so the float reading takes it
      {"1_000.5", YamlValue(1000.5)},
      {"+.5", YamlValue(0.5)},
      {"1e-400", YamlValue(0.0)},
      {"18446744073709551615", YamlValue(18446744073709551615.0)},
      {"1e400", YamlValue("1e400")},  // past the double's range the text stays
      {"0x", YamlValue("0x")},
      {"0b102", YamlValue("0b102")},
      {"0x1FFFFFFFFFFFFFFFFF", YamlValue("0x1FFFFFFFFFFFFFFFFF")},
      {"_1", YamlValue("_1")},
      {"2024-01-02", YamlValue("2024-01-02")},
      {"2024-01-02 10:00:00", YamlValue("2024-01-02 10:00:00")},
      {"2024-01-02T10:00:00Z", YamlValue("2024-01-02T10:00:00Z")},
      {"12:30:00", YamlValue("12:30:00")},
      {"yes", YamlValue("yes")},
      {"On", YamlValue("On")},
      {"+.inf", YamlValue(HUGE_VAL)},
      {".5_0", YamlValue(".5_0")},
  };
  for (const auto& c : cases) {
    // The scalar is read as a map value, the place where such values stand in a configuration.
    YamlValue v = loadYaml(std::string("v: ") + c.text + "\n");
    EXPECT_EQ(*v.find("v"), c.want) << c.text;
    // And what the writer makes of the resolved value reads back the same.
    EXPECT_EQ(loadYaml(writeYaml(v)), v) << c.text;
  }
}

// Quoting makes no difference to what counts as the same key: 'a' repeats a, and "10" repeats 10.
// The check is made per map, at any depth and in flow maps, and a second merge key in one map is a
// duplicate too. The message carries the line of the repeat and that of the first use.
TEST(YamlCoreRules, ADuplicateKeyFailsWithBothLines) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"a: 1\nb: 2\na: 3\n", "line 3: mapping key \"a\" already defined at line 1"},
      {"p:\n  name: x\n  type: ss\n  name: y\n",
       "line 4: mapping key \"name\" already defined at line 2"},
      {"a: 1\n'a': 2\n", "line 2: mapping key \"a\" already defined at line 1"},
      {"- {x: 1, y: 2, x: 3}\n", "line 1: mapping key \"x\" already defined at line 1"},
      {"b: &b {k: 1}\nm:\n  <<: *b\n  <<: *b\n",
       "line 4: mapping key \"<<\" already defined at line 3"},
      {"10: a\n\"10\": b\n", "line 2: mapping key \"10\" already defined at line 1"},
  };
  for (const auto& c : cases) EXPECT_EQ(errorOf(c.text), c.error) << c.text;
}

// The duplicate check compares keys as they are spelled, before 0x10 is resolved to 16. Both
// entries then end under the key 16, so the later value replaces the earlier and the map holds two
// entries, 16 and name.
TEST(YamlCoreRules, TwoSpellingsOfOneKeyAreNoDuplicateAndTheLaterWins) {
  YamlValue doc = loadYaml("0x10: a\n16: b\nname: n\n");
  EXPECT_EQ(doc.asMap()->size(), 2u);
  EXPECT_EQ(*doc.find("16"), YamlValue("b"));
  // Keys a merge brings in are no duplicates of the map's own.
  YamlValue merged = loadYaml("b: &b {k: 1, j: 2}\nm: {<<: *b, k: 3}\n");
  EXPECT_EQ(*merged.find("m")->find("k"), YamlValue(int64_t(3)));
}

// With the check off, a repeated key overwrites the value in place: a keeps its first position and
// takes the 3, and b follows it.
TEST(YamlCoreRules, RepairingReadersMayKeepTheLastValue) {
  YamlReadLimits keepLast;
  keepLast.rejectDuplicateKeys = false;
  YamlValue doc = loadYaml("a: 1\nb: 2\na: 3\n", keepLast);
  EXPECT_EQ(doc.asMap()->size(), 2u);
  EXPECT_EQ(*doc.find("a"), YamlValue(int64_t(3)));
  EXPECT_EQ(doc.asMap()->entries().front().key, "a");
}

TEST(YamlCoreRules, OneLongScalarAliasedThousandsOfTimesIsRefusedBeforeCopying) {
  // 1 << 20 is one MiB, so 3000 aliases would expand a small file to almost 3 GiB. A cap on the
  // number of items alone would let these 3000 items through.
  std::string text = "big: &big " + std::string(1 << 20, 'x') + "\nmany:\n";
  for (int i = 0; i < 3000; ++i) text += "  - *big\n";
  std::string error = errorOf(text);
  EXPECT_NE(error.find("Expanding aliases would take the document past"), std::string::npos)
      << error;
  EXPECT_NE(error.find("MB of text"), std::string::npos) << error;
  EXPECT_NE(error.find("line "), std::string::npos) << error;

  // The same through nested lists: bytes add up, not items.
  std::string nested = "a: &a [" + std::string(1 << 16, 'y') + ", z]\nb: &b [";
  for (int i = 0; i < 100; ++i) nested += i ? ", *a" : "*a";
  nested += "]\nc: [";
  for (int i = 0; i < 100; ++i) nested += i ? ", *b" : "*b";
  nested += "]\n";
  EXPECT_NE(errorOf(nested).find("MB of text"), std::string::npos);
}

// The counterpart to the test above: 5000 aliases to a node of about 1000 bytes come to some 5 MB,
// which must still be read.
TEST(YamlCoreRules, ModestSharingThroughAliasesStaysWithinTheCaps) {
  std::string text = "node: &n {name: " + std::string(1000, 'n') + ", type: ss}\nlist:\n";
  for (int i = 0; i < 5000; ++i) text += "  - *n\n";
  YamlValue doc = loadYaml(text);
  EXPECT_EQ(doc.find("list")->asList()->size(), 5000u);
  EXPECT_EQ(doc.find("list")->asList()->back(), *doc.find("node"));
}

// The same depth limit has to hold in the reader, the writer and both JSON conversions, since each
// walks the tree and a tree can also be built in code without passing the reader.
TEST(YamlCoreRules, NestingPastTheLimitFailsOnEveryRoad) {
  // One bracket too many and none closed, so the depth error must be raised on the way down,
  // before the missing ends are noticed.
  std::string deep(kYamlMaxDepth + 1, '[');
  EXPECT_NE(errorOf(deep).find("nested deeper than 512 levels"), std::string::npos);
  std::string ok = std::string(kYamlMaxDepth, '[') + std::string(kYamlMaxDepth, ']');
  YamlValue atLimit = loadYaml(ok);
  EXPECT_EQ(loadYaml(writeYaml(atLimit)), atLimit);
  EXPECT_EQ(jsonToYaml(yamlToJson(atLimit)), atLimit);

  Json j = Json::array();
  // Each round wraps the previous value in a one-element list, which gives a tree a few levels
  // past the limit without any text being parsed.
  for (size_t i = 0; i < kYamlMaxDepth + 5; ++i) j = Json::array({std::move(j)});
  EXPECT_THROW(jsonToYaml(j), YamlException);
  EXPECT_THROW(writeYaml(j), YamlException);
  YamlValue y = YamlList{};
  for (size_t i = 0; i < kYamlMaxDepth + 5; ++i) y = YamlValue(YamlList{std::move(y)});
  EXPECT_THROW(yamlToJson(y), YamlException);
  EXPECT_THROW(writeYaml(y), YamlException);
}

}  // namespace
}  // namespace tw
