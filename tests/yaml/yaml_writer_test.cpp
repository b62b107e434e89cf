/*
 * Checks the YAML writer mainly by round trip: a tree is written, read again with loadYaml and
 * compared with the original. Two tables supply the difficult texts, one of strings that would
 * change type or structure if written bare, one of byte runs that are not valid UTF-8. These go
 * through the writer as values, keys and list items, since each position has its own quoting
 * needs. The remaining tests compare the exact output, to fix the layout and to make sure that
 * quotes appear just where they are needed.
 */
#include <gtest/gtest.h>

#include "yaml/yaml_json.h"
#include "yaml/yaml_reader.h"
#include "yaml/yaml_writer.h"

namespace tw {
namespace {

// Texts that a careless writer would spoil: some would read back as numbers, booleans, null or
// dates, some look like YAML syntax, some have spaces or line breaks at their ends, and some need
// escapes. Two tests share the table, and one of them pairs each entry with each other, so an
// added entry costs many more documents than one.
const std::vector<std::string>& hostileStrings() {
  // Built once on first use and returned by reference afterwards. The text with a zero byte needs
  // its length spelled out, as the constructor would otherwise stop at the zero. The literal
  // before "bom" is split because a hex escape takes in as many hex digits as follow, and b is
  // one.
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
                                          std::string(2000, 'k'),
                                          "2024-01-02 10:00:00",
                                          "2024-01-02T10:00:00Z",
                                          "2001-12-14t21:59:43.10-05:00",
                                          "2024-1-2",
                                          "0755",
                                          "0b101",
                                          "-0x10",
                                          "+12",
                                          "09",
                                          "1__0",
                                          "190:20:30",
                                          std::string(999, '\''),
                                          std::string(999, '"'),
                                          std::string(400, '\x01'),
                                          [] {
                                            // 600 characters of two bytes each make 1200 bytes.
                                            // YAML limits an implicit key to 1024 characters, so a
                                            // count of bytes and a count of characters fall on
                                            // different sides of the limit.
                                            std::string e;
                                            for (int i = 0; i < 600; ++i) e += "é";
                                            return e;
                                          }(),
                                          [] {
                                            // The same with four bytes a character: 260
                                            // characters, 1040 bytes.
                                            std::string e;
                                            for (int i = 0; i < 260; ++i) e += "🎉";
                                            return e;
                                          }(),
                                          "🇭🇰 香港 01 | 1.5x",
                                          "\xf0\x9f\x98\x80",
                                          "\xef\xbf\xbd",
                                          "\xee\x80\x80private"};
  return s;
}

// Byte runs no YAML reader takes: overlong forms, surrogates, past U+10FFFF, broken runs.
const std::vector<std::string>& unreadableBytes() {
  static const std::vector<std::string> s{
      "\xc0\x80",         "\xc1\xbf",         "\xe0\x80\xaf",
      "\xf0\x80\x80\xaf", "\xf4\x90\x80\x80", "\xf5\x80\x80\x80",
      "\xed\xa0\x80",     "\xed\xbf\xbf",     "\x80",
      "\xe4\xb8",         "ok\xffok",         "\xed\xa0\xbd\xed\xb8\x80"};
  return s;
}

// Every text is written in three positions of one document and once more as the whole document,
// where no key or dash comes before it.
TEST(YamlWriter, HostileTextsRoundTripAsValuesKeysAndItems) {
  for (const auto& s : hostileStrings()) {
    YamlMap m;
    m.set("v", YamlValue(s));
    // As a key the text must survive besides a fixed key of its own map, so "v" and "list" must
    // not be added to the table.
    m.set(s, YamlValue(int64_t(1)));
    m.set("list", YamlValue(YamlList{YamlValue(s), YamlValue(s)}));
    YamlValue doc{m};
    std::string text = writeYaml(doc);
    YamlValue back;
    ASSERT_NO_THROW(back = loadYaml(text)) << text;
    EXPECT_EQ(back, doc) << "text: [" << s << "]\n" << text;
    EXPECT_EQ(loadYaml(writeYaml(YamlValue(s))), YamlValue(s)) << "top-level [" << s << "]";
  }
}

// Joining two entries puts trouble at the seam that neither has alone: "a:" followed by " both "
// gives "a: both ", which would read as a mapping if left bare.
TEST(YamlWriter, AnyTwoHostileTextsJoinedRoundTripAsValueKeyAndItem) {
  const auto& table = hostileStrings();
  for (const auto& a : table) {
    for (const auto& b : table) {
      const std::string s = a + b;
      YamlMap m;
      m.set(s, YamlValue(YamlList{YamlValue(s)}));
      m.set("v", YamlValue(s));
      const YamlValue doc{m};
      const std::string text = writeYaml(doc);
      YamlValue back;
      // The checks stop at the first failure and print at most 300 characters, because the table
      // is squared and some texts are thousands of characters long.
      ASSERT_NO_THROW(back = loadYaml(text)) << text.substr(0, 300);
      ASSERT_TRUE(back == doc) << text.substr(0, 300);
    }
  }
}

// The bytes cannot come back as they were, so the result is not compared with the original map.
// Required is that the output can be read, that it is stable from then on, and that the
// replacement character shows where the bytes stood.
TEST(YamlWriter, UnreadableBytesBecomeReplacementCharactersThatReadBack) {
  for (const auto& bad : unreadableBytes()) {
    // The bad bytes stand alone, in the middle of a text, and behind 990 characters, where
    // replacing or escaping them brings a key near the length at which it must be written in
    // explicit form.
    for (const std::string& s : {bad, "name " + bad + " tail", std::string(990, 'k') + bad}) {
      YamlMap m;
      m.set(s, YamlValue(s));
      m.set("list", YamlValue(YamlList{YamlValue(s)}));
      const std::string text = writeYaml(YamlValue(m));
      YamlValue back;
      ASSERT_NO_THROW(back = loadYaml(text)) << text.substr(0, 300);
      // What was read back is valid text and round-trips from now on.
      const std::string again = writeYaml(back);
      EXPECT_TRUE(loadYaml(again) == back) << again.substr(0, 300);
      EXPECT_NE(yamlToJson(back).dump().find("\xef\xbf\xbd"), std::string::npos) << text;
    }
  }
}

// What counts is the key's length as written. 400 control characters are far below any limit until
// each becomes an escape of several characters, and 999 apostrophes still need quotes around them.
TEST(YamlWriter, KeysTooLongForAnImplicitKeyWhenWrittenBecomeExplicit) {
  for (const std::string& key :
       {std::string(999, '\''), std::string(400, '\x01'), std::string(1001, 'k')}) {
    Json j = Json::object();
    j[key] = 1;
    const std::string text = writeYaml(j);
    // Searching backwards from position 0 can match just at the start, so this asks whether the
    // text begins with the explicit key mark and a double quote.
    EXPECT_EQ(text.rfind("? \"", 0), 0u) << text.substr(0, 40);
    EXPECT_EQ(yamlToJson(loadYaml(text)), j);
  }
  Json j = Json::object();
  // 998 plain characters still pass as an ordinary key, which puts the switch between this length
  // and the 1001 above.
  j[std::string(998, 'k')] = 1;
  EXPECT_EQ(writeYaml(j).rfind("kk", 0), 0u);
}

// A line break inside a text must be escaped or kept within its block. Written bare, the one in
// the rule would start a new line holding extra: 1 and add a third key to the two expected.
TEST(YamlWriter, NameCannotInjectAKeyOrRule) {
  Json j = Json::parse(R"({"rules": ["MATCH,x\nextra: 1"], "name\nrules": "y"})");
  YamlValue back = loadYaml(writeYaml(j));
  EXPECT_EQ(back.asMap()->size(), 2u);
  EXPECT_EQ(back.find("rules")->asList()->size(), 1u);
}

// Fixes the layout byte by byte: two spaces a level, lists indented below their key, and the first
// entry of a nested map or list on the line of its dash. Empty containers use the flow form, since
// block style cannot express them. 1.0 keeps its fraction so that it reads back as a double, and
// |- marks a text without a final line break.
TEST(YamlWriter, BlockLayout) {
  Json j = Json::parse(
      R"({"a": 1, "b": [1, "x", {"c": null, "d": [true]}], "e": {}, "f": [], "g": {"h": 1.0},
                           "i": [[1, 2], []], "j": "multi\nline"})");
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
  EXPECT_EQ(writeYaml(Json::object()), "{}\n");
  EXPECT_EQ(writeYaml(Json::array()), "[]\n");
  EXPECT_EQ(writeYaml(Json("plain")), "plain\n");
  EXPECT_EQ(writeYaml(Json()), "null\n");
}

// Texts that would resolve to another type, or break as plain scalars, get single quotes, in which
// an apostrophe is doubled. Other scripts and emoji need none.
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
                                         {"2024-01-02 10:00:00", "'2024-01-02 10:00:00'\n"},
                                         {"2024-01-02T10:00:00Z", "'2024-01-02T10:00:00Z'\n"},
                                         {"0755", "'0755'\n"},
                                         {"🎉", "🎉\n"},
                                         {"中文", "中文\n"}})
    EXPECT_EQ(writeYaml(Json(c.in)), c.out) << c.in;
}

// Long texts are checked in steps of eight bytes: what ends a plain scalar or needs an escape
// is found at every offset, across a step's edge too.
TEST(YamlWriter, QuotesLongTextsWhateverTheOffsetOfTheTroubleIs) {
  struct Case {
    std::string trouble;
    char quote;
  };
  // Single quotes are enough for what merely ends or disturbs a plain scalar. Double quotes are
  // expected where a character needs an escape, and for the broken byte, which is replaced.
  for (const auto& c : std::vector<Case>{
           {": ", '\''}, {" #", '\''}, {"\t", '\''}, {"\x7f", '"'}, {"\x01", '"'}, {"\xc3", '"'}}) {
    // Offsets 1 to 18 cover more than two steps of eight bytes. A trouble of two characters at
    // offset 7 has one in the first step and the other in the second.
    for (size_t at = 1; at <= 18; ++at) {
      // The 19 characters behind keep the trouble away from the end of the text, where other rules
      // apply.
      const std::string in = std::string(at, 'a') + c.trouble + std::string(19, 'b');
      const std::string out = writeYaml(YamlValue(in));
      EXPECT_EQ(out.front(), c.quote) << at << " [" << out << "]";
      EXPECT_EQ(loadYaml(out).asString() ? std::string(*loadYaml(out).asString()) : "",
                c.trouble == "\xc3" ? std::string(at, 'a') + "\uFFFD" + std::string(19, 'b') : in)
          << at;
    }
  }
  // A colon without a space after it and a # without one before it are harmless, so addresses and
  // rules like these must stay unquoted.
  for (const std::string plain :
       {"DOMAIN-SUFFIX,host000001.a-rather-longer-cdn-domain.com,Group",
        "https://cp.example/generate_204", "key:value#tag and more", "Node 00001 | région 1 ü"})
    EXPECT_EQ(writeYaml(YamlValue(plain)), plain + "\n");
}

// Integers beyond 2^53, a whole-number double, negative zero and a large exponent must each come
// back as the kind they were: 3.0 must not return as the integer 3.
TEST(YamlWriter, NumbersKeepTheirKind) {
  Json j = Json::parse(R"({"i": 9007199254740993, "d": 2.5, "w": 3.0, "n": -0.0, "big": 1e300})");
  YamlValue back = loadYaml(writeYaml(j));
  EXPECT_EQ(yamlToJson(back), j);
  // NaN is tested by its type, since it never equals itself and would fail the comparison above.
  EXPECT_EQ(loadYaml(writeYaml(YamlValue(std::nan("")))).isDouble(), true);
}

}  // namespace
}  // namespace tw
