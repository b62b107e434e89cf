/*
 * Checks how collections are turned into JSON text for a column and back. Damaged lists and string
 * maps come back empty with one warning, while the general JSON map throws instead. The fixture
 * collects warnings through the process-wide handler, so each test can tell a quiet success from a
 * quiet loss.
 */
#include <gtest/gtest.h>

#include "database/converters.h"
#include "database/db_log.h"

namespace tw::db {
namespace {

class ConverterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setWarningHandler([this](const std::string& l) { warnings.push_back(l); });
  }
  // The handler captures this fixture, so it must be removed before the fixture is destroyed.
  void TearDown() override { setWarningHandler({}); }
  std::vector<std::string> warnings;
};

TEST_F(ConverterTest, ListsReadBackOrDegradeToEmptyWithAWarning) {
  struct Case {
    std::string text;
    StringList expected;
    bool warns;
  };
  // "[1]" is valid JSON, yet one item that is not a string discards the whole list.
  for (const auto& c : std::vector<Case>{{"[]", {}, false},
                                         {"[\"b\",\"a\"]", {"b", "a"}, false},
                                         {"not json", {}, true},
                                         {"{\"a\":\"b\"}", {}, true},
                                         {"[1]", {}, true}}) {
    // The fixture lives through the whole loop, so the count has to start afresh for each case.
    warnings.clear();
    EXPECT_EQ(StringListConverter::fromSql(c.text), c.expected) << c.text;
    ASSERT_EQ(warnings.size(), c.warns ? 1u : 0u) << c.text;
    if (c.warns) {
      // rfind from position 0 is a prefix test; the rest of the message is left open.
      EXPECT_EQ(warnings[0].rfind("Discarded damaged string list and restored defaults: ", 0), 0u);
    }
  }
  EXPECT_EQ(StringListConverter::toSql({"a", "b"}), "[\"a\",\"b\"]");
}

TEST_F(ConverterTest, SetKeepsInsertionOrder) {
  std::string text = StringSetConverter::toSql({"b", "a"});
  EXPECT_EQ(text, "[\"b\",\"a\"]");
  EXPECT_EQ(StringSetConverter::fromSql(text), (StringSet{"b", "a"}));
  EXPECT_TRUE(warnings.empty());
}

TEST_F(ConverterTest, StringMapRefusesNonStringValues) {
  EXPECT_EQ(StringMapConverter::fromSql("{\"g\":\"p\"}"), (StringMap{{"g", "p"}}));
  EXPECT_TRUE(StringMapConverter::fromSql("{\"g\":1}").empty());
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].rfind("Discarded damaged string map and restored defaults: ", 0), 0u);
  EXPECT_EQ(StringMapConverter::toSql({{"a", "b"}}), "{\"a\":\"b\"}");
}

TEST_F(ConverterTest, JsonMapHasNoFallback) {
  EXPECT_EQ(JsonMapConverter::fromSql("{\"name\":\"x\",\"port\":1}")["port"], 1);
  EXPECT_THROW(JsonMapConverter::fromSql("[1]"), std::exception);
  EXPECT_THROW(JsonMapConverter::fromSql("{"), std::exception);
  // b stays before a, so keys are written in their given order, not sorted.
  EXPECT_EQ(JsonMapConverter::toSql(JsonMap::parse("{\"b\":1,\"a\":2}")), "{\"b\":1,\"a\":2}");
}

}  // namespace
}  // namespace tw::db
