/*
 * Covers a profile's names, its creation, its JSON form and the lookups over a list of profiles.
 * The withUrl helper fills in just the id, label and address, so the other fields keep their
 * defaults and the expected values depend on those three alone.
 */
#include <gtest/gtest.h>

#include "models/app/profile.h"

namespace tw {
namespace {

Profile withUrl(int64_t id, std::string label, std::string url) {
  Profile p;
  p.id = id;
  p.label = std::move(label);
  p.url = std::move(url);
  return p;
}

TEST(Profile, Labels) {
  struct Case {
    std::string label, url, defaultLabel, realLabel, exportName;
  };
  // The default label is the host of an http or https address, otherwise the id: a ws address
  // gives 42. A label that is not blank wins after trimming. The export name gains .yaml unless it
  // already ends in .yaml or .yml in any case, so Work.YML stays. In the last case the host starts
  // after the last @ sign.
  const std::vector<Case> cases{
      {"", "", "42", "42", "42.yaml"},
      {"", "ws://host.example/sub", "42", "42", "42.yaml"},
      {"", "https://sub.example.com/path?x=1", "sub.example.com", "sub.example.com",
       "sub.example.com.yaml"},
      {"  Home  ", "https://a.example", "a.example", "Home", "Home.yaml"},
      {"Work.YML", "", "42", "Work.YML", "Work.YML"},
      {"x.yaml", "", "42", "x.yaml", "x.yaml"},
      {"", "https://user@name:pw@host.example/s", "host.example", "host.example",
       "host.example.yaml"},
  };
  for (const auto& c : cases) {
    const auto p = withUrl(42, c.label, c.url);
    EXPECT_EQ(p.defaultLabel(), c.defaultLabel) << c.url;
    EXPECT_EQ(p.realLabel(), c.realLabel) << c.label;
    EXPECT_EQ(p.exportFileName(), c.exportName) << c.label;
  }
  EXPECT_EQ(withUrl(7, "", "").updatingKey(), "profile_7");
  EXPECT_TRUE(withUrl(1, "", "tarnwick-gateway:profile").isGateway());
  // The gateway address is compared with case.
  EXPECT_FALSE(withUrl(1, "", "tarnwick-gateway:Profile").isGateway());
}

TEST(Profile, Normal) {
  const auto sub = Profile::normal("Tarnwick", "tarnwick-gateway:profile");
  EXPECT_GT(sub.id, 0);
  EXPECT_EQ(sub.type, ProfileType::url);
  EXPECT_EQ(sub.autoUpdateInterval(), std::chrono::hours(24));
  EXPECT_TRUE(sub.autoUpdate);
  EXPECT_EQ(Profile::normal("x").type, ProfileType::file);
  // Two profiles created back to back must differ in id, even within the same clock tick.
  EXPECT_NE(Profile::normal("a").id, Profile::normal("a").id);
}

TEST(Profile, JsonRoundTripAndErrors) {
  // This id is 2^53 + 1, which a double cannot hold; a detour through floating point would give
  // ...992 and fail the comparison.
  Profile p = withUrl(9007199254740993LL, "Home", "https://a.example");
  p.lastUpdateDate = Timestamp::ofMicros(1700000000123456LL);
  p.autoUpdateDuration = 3600000000LL;
  p.subscriptionInfo = SubscriptionInfo{1, 2, 3, 4};
  p.selectedMap.set("Proxy", "HK");
  p.unfoldSet = TextSet{"b", "a"};
  p.ageSecretKey = "AGE-SECRET-KEY-1XYZ";
  const Json j = toJson(p);
  EXPECT_EQ(j["id"], 9007199254740993LL);
  // The set is written in sorted order, though it was filled with b first.
  EXPECT_EQ(j["unfoldSet"], Json::parse(R"(["a", "b"])"));
  EXPECT_EQ(j["autoUpdateDuration"], 3600000000LL);
  EXPECT_TRUE(j["currentGroupName"].is_null());
  EXPECT_EQ(fromJson<Profile>(j), p);
  // The secret key takes part in the JSON round trip but must not appear in the text form.
  EXPECT_EQ(toText(p).find("AGE-SECRET"), std::string::npos);

  // Only the id and the update duration are required; a fractional id is cut, so 5.9 becomes 5.
  const auto minimal = fromJson<Profile>(Json::parse(R"({"id": 5.9, "autoUpdateDuration": 1})"));
  EXPECT_EQ(minimal.id, 5);
  EXPECT_EQ(minimal.type, ProfileType::file);
  EXPECT_TRUE(minimal.autoUpdate);
  for (const char* bad :
       {R"({"autoUpdateDuration": 1})", R"({"id": 1})", R"({"id": "1", "autoUpdateDuration": 1})",
        R"({"id": 1, "autoUpdateDuration": 1, "type": "ftp"})",
        R"({"id": 1, "autoUpdateDuration": 1, "selectedMap": {"a": 1}})",
        R"({"id": 1, "autoUpdateDuration": 1, "unfoldSet": [1]})"})
    EXPECT_THROW(fromJson<Profile>(Json::parse(bad)), FormatException) << bad;
}

TEST(Profile, ListOperations) {
  const std::vector<Profile> list{withUrl(1, "Home", ""), withUrl(2, "Home(1)", ""),
                                  withUrl(3, "Work", "")};
  EXPECT_EQ(getProfile(list, 2)->label, "Home(1)");
  EXPECT_EQ(getProfile(list, 9), nullptr);
  EXPECT_EQ(getProfile(list, std::nullopt), nullptr);
  EXPECT_EQ(optimizeLabel(list, list[0]).label, "Home");  // only itself carries it
  // Home and Home(1) are taken, so the counter goes on to 2. A blank label is replaced by the host
  // first.
  EXPECT_EQ(optimizeLabel(list, withUrl(4, "Home", "")).label, "Home(2)");
  EXPECT_EQ(optimizeLabel(list, withUrl(4, " ", "https://w.example/x")).label, "w.example");
}

}  // namespace
}  // namespace tw
