/*
 * Checks the YAML writer in two ways, by reading its output back and by comparing it letter for
 * letter. The round trips build a value, pass it through writeYaml and loadYaml and expect the
 * same value again, which covers meaning but leaves the style open. The exact comparisons fix the
 * style: indentation, empty containers, block texts and quoting. Values enter either as YamlValue
 * trees or as parsed Json, and one shared list of awkward texts supplies the round trips with
 * strings.
 */
#include <gtest/gtest.h>

#include "common/yaml/yaml_json.h"
#include "common/yaml/yaml_reader.h"
#include "common/yaml/yaml_writer.h"

namespace tw {
namespace {

// Collects texts that a YAML reader could take for something else when written bare: booleans,
// nulls, numbers, dates, indicators, comments, document marks, and edge blanks or line breaks.
// Control characters and Unicode line separators are included as well. A new quoting rule should
// get its awkward text here, since the round trip then tries it in every position.
const std::vector<std::string>& hostileStrings() {
  // The entry with a zero byte is built with its length of 9, as a plain literal would end at
  // "zero". The byte order mark is split from "bom" because the b would otherwise be read as part
  // of the hex escape. The last entry, 2000 letters long, is more than the 1024 characters YAML
  // allows for a key on one line.
  static const std::vector<std::string> s{"true",
                                          "false",
                                          "True",
                                          "null",
                                          "Null",
                                          "~",
                                          "123",
                                          "-1",
                                          "+1",
                                          "0x1F",
                                          "0o7",
                                          "1e3",
                                          ".5",
                                          "1.",
                                          ".inf",
                                          "-.inf",
                                          ".nan",
                                          "",
                                          " ",
                                          "  lead",
                                          "trail  ",
                                          " both ",
                                          "a: b",
                                          "a:",
                                          ":a",
                                          "a #b",
                                          "#c",
                                          "a#b",
                                          "- x",
                                          "-",
                                          "--",
                                          "---",
                                          "...",
                                          "? q",
                                          "?",
                                          "[x]",
                                          "{x}",
                                          "x, y",
                                          "*alias",
                                          "&anchor",
                                          "!tag",
                                          "|",
                                          ">",
                                          "'",
                                          "\"",
                                          "''",
                                          "%dir",
                                          "@at",
                                          "`tick",
                                          "yes",
                                          "no",
                                          "on",
                                          "off",
                                          "Y",
                                          "n",
                                          "<<",
                                          "=",
                                          "1_000",
                                          "12:30",
                                          "2024-01-02",
                                          "1.2.3.4",
                                          "line1\nline2",
                                          "line1\nline2\n",
                                          "line1\nline2\n\n",
                                          "\nleading",
                                          "  indented\nnext",
                                          "\n",
                                          "\n\n",
                                          "tab\there",
                                          "\ttab",
                                          "cr\r\nlf",
                                          "nul\x01",
                                          std::string("zero\0byte", 9),
                                          "bell\a",
                                          "del\x7f",
                                          "é ünï 中文 🎉",
                                          "\xc2\x85nel",
                                          "\xe2\x80\xa8ls",
                                          "\xef\xbb\xbf"
                                          "bom",
                                          "back\\slash",
                                          "quote ' and \"",
                                          "DOMAIN-SUFFIX,google.com,PROXY",
                                          "a\n  b\n    c",
                                          "ends with colon:",
                                          "k: v\nk2: v2",
                                          "- item\n- item",
                                          "x\n---\ny",
                                          "%",
                                          "@",
                                          "!",
                                          "&",
                                          "*",
                                          std::string(2000, 'k')};
  return s;
}

// The position matters as well as the text: a key, a value and a list item stand in different
// surroundings, and a text that is harmless in one may end or split the entry in another.
TEST(YamlWriter, HostileTextsRoundTripAsValuesKeysAndItems) {
  for (const auto& s : hostileStrings()) {
    YamlMap m;
    m.set("v", YamlValue(s));
    // No text in the list equals "v" or "list", so this key does not overwrite the entry before it
    // or get overwritten by the next.
    m.set(s, YamlValue(int64_t(1)));
    m.set("list", YamlValue(YamlList{YamlValue(s), YamlValue(s)}));
    YamlValue doc{m};
    std::string text = writeYaml(doc);
    YamlValue back;
    // An unreadable output ends the test at once, because back would hold nothing to compare. The
    // written text is printed to show what the reader refused.
    ASSERT_NO_THROW(back = loadYaml(text)) << text;
    EXPECT_EQ(back, doc) << "text: [" << s << "]\n" << text;
    // At the top level there is no key or dash in front of the text, so marks such as "---" or
    // "#c" would stand at the very start of the document.
    EXPECT_EQ(loadYaml(writeYaml(YamlValue(s))), YamlValue(s)) << "top-level [" << s << "]";
  }
}

// The raw literal keeps the backslash and n, and the JSON parser turns them into a real line feed.
// Written bare, the rule would put "extra: 1" on a line of its own and the key would put "rules"
// there.
TEST(YamlWriter, NameCannotInjectAKeyOrRule) {
  Json j = Json::parse(R"({"rules": ["MATCH,x\nextra: 1"], "name\nrules": "y"})");
  YamlValue back = loadYaml(writeYaml(j));
  // Exactly two keys and one rule must come back; a larger count would mean that part of a text
  // had become structure.
  EXPECT_EQ(back.asMap()->size(), 2u);
  EXPECT_EQ(back.find("rules")->asList()->size(), 1u);
}

TEST(YamlWriter, BlockLayout) {
  Json j = Json::parse(
      R"({"a": 1, "b": [1, "x", {"c": null, "d": [true]}], "e": {}, "f": [], "g": {"h": 1.0},
                           "i": [[1, 2], []], "j": "multi\nline"})");
  // A list or map inside a list starts on the line of its dash, and its later lines align with
  // that first entry. Empty containers stay on one line as {} and []. The block text is marked
  // "|-" because the value does not end in a line feed.
  EXPECT_EQ(writeYaml(j),
            "a: 1\n"
            "b:\n"
            "  - 1\n"
            "  - x\n"
            "  - c: null\n"
            "    d:\n"
            "      - true\n"
            "e: {}\n"
            "f: []\n"
            "g:\n"
            "  h: 1.0\n"
            "i:\n"
            "  - - 1\n"
            "    - 2\n"
            "  - []\n"
            "j: |-\n"
            "  multi\n"
            "  line\n");
  // An empty container has no lines of its own at the top level, so it needs the bracket form to
  // be told apart from null.
  EXPECT_EQ(writeYaml(Json::object()), "{}\n");
  EXPECT_EQ(writeYaml(Json::array()), "[]\n");
  EXPECT_EQ(writeYaml(Json("plain")), "plain\n");
  EXPECT_EQ(writeYaml(Json()), "null\n");
}

// Quotes appear where a bare text would be read differently: true as a boolean, an empty text as
// null, and ": " as the end of a key. Inside single quotes an apostrophe is doubled, so it's
// becomes it''s. Chinese characters need no quotes.
TEST(YamlWriter, QuotesOnlyWhatNeedsIt) {
  struct Case {
    std::string in;
    std::string out;
  };
  for (const auto& c : std::vector<Case>{{"abc", "abc\n"},
                                         {"true", "'true'\n"},
                                         {"", "''\n"},
                                         {"it's: x", "'it''s: x'\n"},
                                         {"tab\t", "'tab\t'\n"},
                                         {"1.2.3.4", "'1.2.3.4'\n"},
                                         {"中文", "中文\n"}})
    EXPECT_EQ(writeYaml(Json(c.in)), c.out) << c.in;
}

TEST(YamlWriter, NumbersKeepTheirKind) {
  // 9007199254740993 is 2 to the power of 53 plus 1, which a double cannot hold exactly, so it has
  // to travel as an integer. The 3.0 needs its decimal in the text, or it would read as a whole
  // number.
  Json j = Json::parse(R"({"i": 9007199254740993, "d": 2.5, "w": 3.0, "n": -0.0, "big": 1e300})");
  YamlValue back = loadYaml(writeYaml(j));
  EXPECT_EQ(yamlToJson(back), j);
  // NaN is not equal to itself, so a comparison of values would fail even after a perfect round
  // trip; only the kind is checked.
  EXPECT_EQ(loadYaml(writeYaml(YamlValue(std::nan("")))).isDouble(), true);
}

}  // namespace
}  // namespace tw
