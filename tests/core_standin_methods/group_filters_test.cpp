// A group's filter, exclude-filter and exclude-type narrow what its providers and include-all
// bring, as the core does; the proxies it lists by name stay.
#include <gtest/gtest.h>

#include <fstream>

#include "proxy_checks.h"
#include "running_config.h"

namespace standin {
namespace {

using Json = nlohmann::ordered_json;

// Adds the credentials that belong to the type, so the record is complete: a password for trojan,
// a cipher and password for ss, a uuid for vmess. An http proxy needs nothing more.
Json proxy(const std::string& name, const std::string& type) {
  Json p = {{"name", name}, {"type", type}, {"server", "1.2.3.4"}, {"port", 443}};
  if (type == "trojan") p["password"] = "x";
  if (type == "ss") {
    p["cipher"] = "aes-128-gcm";
    p["password"] = "x";
  }
  if (type == "vmess") p["uuid"] = "b831381d-6324-4d53-ad4f-8cda48b30811";
  return p;
}

// Builds a configuration around one group and returns its member names in order. The group must be
// called G, since the lookup result is used without a check. A ConfigError from the build passes
// through to the caller, which the broken filter test relies on.
std::vector<std::string> membersOf(const Json& group) {
  Json config = {{"proxies", Json::array({proxy("HK 1", "ss"), proxy("hk 2", "vmess"),
                                          proxy("SG 1", "ss"), proxy("US test", "http")})},
                 {"proxy-providers", {{"sub", {{"type", "file"}, {"path", "sub.yaml"}}}}},
                 {"proxy-groups", Json::array({group})}};
  // The provider's proxies are handed in here under its name, apart from the config that declares
  // it.
  const auto running =
      RunningConfig::build(config, {{"sub", {proxy("HK sub", "trojan"), proxy("JP sub", "ss")}}});
  std::vector<std::string> out;
  for (const auto& m : running.group("G")->members) out.push_back(m.name);
  return out;
}

TEST(GroupFilters, NarrowProvidersAndIncludeAllButNotListedMembers) {
  struct Case {
    const char* what;
    Json group;
    std::vector<std::string> members;
  };
  const Json base = {{"name", "G"}, {"type", "select"}};
  // Works on a copy of the base, so one case's keys can't leak into another.
  auto with = [&](Json extra) {
    Json g = base;
    for (const auto& [k, v] : extra.items()) g[k] = v;
    return g;
  };
  // Without filters the order is the config's own proxies, then the provider's. Take "^SG`^HK":
  // the first part picks SG 1, the second HK 1 and HK sub, while hk 2 is missed because case
  // counts without (?i). Excluding Shadowsocks drops HK 1, SG 1 and JP sub, and HTTP drops US
  // test, which leaves the vmess and trojan proxies.
  const std::vector<Case> cases = {
      {"no filters: every proxy",
       with({{"include-all-proxies", true}}),
       {"HK 1", "hk 2", "SG 1", "US test", "HK sub", "JP sub"}},
      {"a case-insensitive filter",
       with({{"include-all-proxies", true}, {"filter", "(?i)hk"}}),
       {"HK 1", "hk 2", "HK sub"}},
      {"backtick-separated filters keep the filters' order",
       with({{"include-all-proxies", true}, {"filter", "^SG`^HK"}}),
       {"SG 1", "HK 1", "HK sub"}},
      {"exclude-filter drops what any of its parts matches",
       with({{"include-all-proxies", true}, {"exclude-filter", "test`sub$"}}),
       {"HK 1", "hk 2", "SG 1"}},
      {"exclude-type by the core's type names, any case",
       with({{"include-all-proxies", true}, {"exclude-type", "Shadowsocks|HTTP"}}),
       {"hk 2", "HK sub"}},
      {"provider proxies are filtered too", with({{"use", {"sub"}}, {"filter", "JP"}}), {"JP sub"}},
      {"listed proxies stay whatever the filter",
       with({{"proxies", {"US test"}}, {"use", {"sub"}}, {"filter", "HK"}}),
       {"US test", "HK sub"}},
      {"a filter that leaves nothing falls back to COMPATIBLE",
       with({{"include-all-proxies", true}, {"filter", "nowhere"}}),
       {"COMPATIBLE"}},
  };
  for (const auto& c : cases) EXPECT_EQ(membersOf(c.group), c.members) << c.what;
}

TEST(GroupFilters, ABrokenExpressionRefusesTheConfiguration) {
  Json g = {{"name", "G"}, {"type", "select"}, {"include-all-proxies", true}, {"filter", "([x"}};
  try {
    membersOf(g);
    // Reached only if nothing was thrown; without it the test would pass when the bad filter is
    // accepted.
    FAIL() << "a broken filter loaded";
  } catch (const ConfigError& e) {
    // The message must name the group, so that a user can find the bad expression among many.
    EXPECT_NE(std::string(e.what()).find("proxy group G"), std::string::npos) << e.what();
  }
}

// The patterns real subscriptions write, from the table the client's matcher is held to as well:
// each case selects the same members here.
TEST(GroupFilters, SubscriptionPatternsSelectTheTablesMembers) {
  std::ifstream in(TW_TEST_DATA_DIR "/name_filters/subscription_patterns.json");
  // Stops the test here, since parsing a file that didn't open would only give a less clear error.
  ASSERT_TRUE(in) << "the pattern table is missing";
  const Json table = Json::parse(in);
  Json proxies = Json::array();
  // Type direct needs no server or credentials, so a name is enough and the filters alone decide
  // the outcome.
  for (const auto& name : table["names"]) proxies.push_back({{"name", name}, {"type", "direct"}});
  for (const auto& c : table["cases"]) {
    const std::string what = c["what"].get<std::string>();
    Json group = {
        {"name", "G"}, {"type", "select"}, {"include-all-proxies", true}, {"filter", c["filter"]}};
    if (c.contains("exclude")) group["exclude-filter"] = c["exclude"];
    const Json config = {{"proxies", proxies}, {"proxy-groups", Json::array({group})}};
    // The flag is optional and counts as false when absent. An invalid case must be refused both
    // by the build and by filterProblem.
    if (c.value("invalid", false)) {
      EXPECT_THROW(RunningConfig::build(config, {}), ConfigError) << what;
      // The fault may lie in either expression, so both texts are joined and only one has to be
      // non-empty.
      const std::string problem =
          filterProblem(c["filter"].get<std::string>()) +
          (c.contains("exclude") ? filterProblem(c["exclude"].get<std::string>()) : "");
      EXPECT_NE(problem, "") << what;
      continue;
    }
    EXPECT_EQ(filterProblem(c["filter"].get<std::string>()), "") << what;
    std::vector<std::string> members;
    // Caught inside the loop, so a refused configuration fails under its own case name and the
    // remaining cases still run.
    try {
      const auto running = RunningConfig::build(config, {});
      for (const auto& m : running.group("G")->members) members.push_back(m.name);
    } catch (const ConfigError& e) {
      ADD_FAILURE() << what << ": " << e.what();
      continue;
    }
    // Compares the order as well as the names.
    EXPECT_EQ(members, c["members"].get<std::vector<std::string>>()) << what;
  }
}

}  // namespace
}  // namespace standin
