// The stand-in's own YAML text for the built profile reads back as the configuration it wrote,
// whatever the names and values look like.
#include <gtest/gtest.h>

#include "yaml_read.h"
#include "yaml_write.h"

namespace standin::test {
namespace {

using Json = nlohmann::ordered_json;

// Writes JSON values with writeYaml and reads the text back with readYaml, so the writer is judged
// mainly by whether the reader recovers the same value. One test also fixes the exact layout,
// which a round trip cannot see, and another sends a deeply nested value through both.
TEST(StandinYamlWrite, WhatIsWrittenReadsBackTheSame) {
  struct Case {
    const char* name;
    Json value;
  };
  // A braced list of pairs that each begin with a text becomes a JSON object. The first pair of
  // the second case puts YAML's own characters in the key as well, since "a: b" left plain would
  // read as a key and a value.
  const Case cases[] = {
      {"texts that plain would read as something else",
       {{"octal", "0755"},
        {"hex", "0x1F"},
        {"bool", "true"},
        {"null", "null"},
        {"tilde", "~"},
        {"empty", ""},
        {"float", "1.5"},
        {"inf", ".inf"},
        {"underscored", "7_890"},
        {"merge", "<<"},
        {"yes", "yes"}}},
      {"texts with YAML's own characters",
       {{"a: b", "- x"},
        {"hash", "日本 #2"},
        {"dots", "... end"},
        {"dashes", "--- x"},
        {"quote", std::string(50, '\'')},
        {"double", "say \"hi\""},
        {"lead", " space"},
        {"trail", "space "},
        {"brace", "{a}"},
        {"star", "*alias"},
        {"amp", "&anchor"},
        {"bang", "!tag"},
        {"percent", "%YAML"},
        {"at", "@x"},
        {"backtick", "`x`"}}},
      {"texts over lines and with control bytes",
       {{"lines", "line\nbreak\n"}, {"crlf", "a\r\nb"}, {"tab", "a\tb"}, {"bell", "a\x07"}}},
      {"unicode names", {{"name", "🇭🇰 香港 01 | 1.5x"}, {"ar", "خادم"}}},
      {"numbers, switches and null",
       {{"int", 7890},
        {"neg", -1},
        {"big", UINT64_C(18446744073709551615)},
        {"float", 1.0},
        {"small", 2.5e-8},
        {"on", true},
        {"off", false},
        {"none", nullptr},
        {"inf", std::numeric_limits<double>::infinity()}}},
      {"nesting and empty collections",
       Json::parse(R"({"proxies":[{"name":"a","opts":{"path":"/","headers":{}}},[],[[1,[2]]]],)"
                   R"("empty-map":{},"empty-list":[],"rules":["MATCH,DIRECT"]})")},
      {"a list at the top", Json::parse(R"([1, "two", {"three": [3]}])")},
      {"a long line", {{"long", std::string(5000, 'a') + " " + std::string(5000, 'b')}}},
  };
  for (const auto& c : cases) {
    const std::string text = writeYaml(c.value);
    // The written text is printed on failure, because the two values alone would not show which
    // side went wrong.
    EXPECT_EQ(readYaml(text), c.value) << c.name << "\n" << text;
  }
}

TEST(StandinYamlWrite, TheTextIsBlockStyle) {
  const Json config = Json::parse(R"({"mixed-port":7890,"proxies":[{"name":"a","port":1}]})");
  // List items start in the same column as their parent key, and the later keys of an item line up
  // with its first.
  EXPECT_EQ(writeYaml(config), "mixed-port: 7890\nproxies:\n- name: a\n  port: 1\n");
}

TEST(StandinYamlWrite, DeepValuesAreWrittenWithoutRecursion) {
  Json deep = 1;
  // Each turn wraps the value in a one-element array. 900 levels stay below the reader's default
  // limit of 1000, so the result can still be read back.
  for (int i = 0; i < 900; ++i) deep = Json::array({deep});
  EXPECT_EQ(readYaml(writeYaml(deep)), deep);
}

}  // namespace
}  // namespace standin::test
