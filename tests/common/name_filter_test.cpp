// The client's name filter selects what the core's would: the same table of real subscription
// patterns the stand-in core is held to.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "base/name_filter.h"

namespace tw {
namespace {

using Json = nlohmann::ordered_json;

std::optional<std::string> textAt(const Json& c, const char* key) {
  if (!c.contains(key)) return std::nullopt;
  return c[key].get<std::string>();
}

TEST(NameFilter, SubscriptionPatternsSelectTheTablesMembers) {
  std::ifstream in(TW_TEST_DATA_DIR "/name_filters/subscription_patterns.json");
  ASSERT_TRUE(in) << "the pattern table is missing";
  const Json table = Json::parse(in);
  const auto names = table["names"].get<std::vector<std::string>>();
  for (const auto& c : table["cases"]) {
    const std::string what = c["what"].get<std::string>();
    const auto picked = filteredNames(names, textAt(c, "filter"), textAt(c, "exclude"));
    if (c.value("invalid", false)) {
      EXPECT_FALSE(picked) << what;
      EXPECT_NE(
          NameFilter(textAt(c, "filter")).problem() + NameFilter(textAt(c, "exclude")).problem(),
          "")
          << what;
      continue;
    }
    EXPECT_EQ(NameFilter(textAt(c, "filter")).problem(), "") << what;
    ASSERT_TRUE(picked) << what;
    EXPECT_EQ(*picked, c["members"].get<std::vector<std::string>>()) << what;
  }
}

TEST(NameFilter, PartsAreTheTextsBetweenBackticks) {
  struct Case {
    std::optional<std::string> text;
    size_t parts;
  };
  for (const Case& c : {Case{std::nullopt, 0}, Case{"", 0}, Case{"``", 0}, Case{"a", 1},
                        Case{"`a``b`", 2}, Case{"港`(?i)hk", 2}}) {
    SCOPED_TRACE(c.text.value_or("(none)"));
    EXPECT_EQ(NameFilter(c.text).size(), c.parts);
  }
  // No filter keeps every name in its order; a name is taken once though two parts match it.
  const std::vector<std::string> names = {"HK 1", "SG 1", "HK SG"};
  EXPECT_EQ(filteredNames(names, std::nullopt, std::nullopt), names);
  EXPECT_EQ(filteredNames(names, "SG`HK", std::nullopt),
            (std::vector<std::string>{"SG 1", "HK SG", "HK 1"}));
  EXPECT_EQ(filteredNames(names, std::nullopt, "SG$"), (std::vector<std::string>{"HK 1", "SG 1"}));
}

}  // namespace
}  // namespace tw
