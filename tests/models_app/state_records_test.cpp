/*
 * Checks the records that carry proxy groups, core update parameters and view state. Groups are
 * built directly or read from JSON, then asked for their current proxy and looked up by name. The
 * remaining tests cover what the update parameters write and when two view states count as equal.
 */
#include <gtest/gtest.h>

#include "models/app/group.h"
#include "models/app/update_params.h"
#include "models/app/view_states.h"

namespace tw {
namespace {

// Makes a group with just the parts that name selection depends on. Member names become proxies of
// one fixed type.
Group group(GroupType type, std::vector<std::string> members, std::optional<std::string> now,
            std::string name = "G") {
  Group g;
  g.type = type;
  for (auto& m : members) g.all.push_back(Proxy{m, "ss", std::nullopt, std::nullopt});
  g.now = std::move(now);
  g.name = std::move(name);
  return g;
}

TEST(Group, CurrentSelectedName) {
  struct Case {
    Group g;
    std::string selected;
    std::string expected;
  };
  // For URLTest a non-empty now wins, and the selected name only fills in for an empty one. A
  // Selector works the other way round: the selected name wins if it is a member, or if the group
  // lists no members at all, as with "Z". Otherwise now is used, or "" when it is unset.
  const std::vector<Case> cases{
      {group(GroupType::URLTest, {"A", "B"}, ""), "A", "A"},
      {group(GroupType::URLTest, {"A", "B"}, "B"), "A", "B"},
      {group(GroupType::Fallback, {"A"}, std::nullopt), "", ""},
      {group(GroupType::Selector, {"A", "B"}, "B"), "C", "B"},
      {group(GroupType::Selector, {"A", "B"}, std::nullopt), "C", ""},
      {group(GroupType::Selector, {"A", "B"}, "B"), "", "B"},
      {group(GroupType::Selector, {"A", "B"}, "B"), "A", "A"},
      {group(GroupType::Selector, {}, "B"), "Z", "Z"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.g.getCurrentSelectedName(c.selected), c.expected) << c.selected;
}

TEST(Group, ReadingAndLookup) {
  const auto g = fromJson<Group>(Json::parse(
      R"({"type": "URLTest", "name": "Auto", "all": [{"name": "A", "type": "ss"}], "now": "A", "testUrl": "https://t"})"));
  EXPECT_EQ(g.type, GroupType::URLTest);
  EXPECT_EQ(g.all.size(), 1u);
  // Read as "URLTest" but written as "url-test", so the spelling changes on a round trip.
  EXPECT_EQ(toJson(g)["type"], "url-test");
  EXPECT_THROW(fromJson<Group>(Json::parse(R"({"type": "mesh", "name": "x"})")), std::exception);
  EXPECT_THROW(fromJson<Group>(Json::parse(R"({"type": "select"})")), FormatException);
  EXPECT_THROW(fromJson<Group>(Json::parse(R"({"type": "select", "name": "x", "all": [1]})")),
               FormatException);

  // Two groups share the name X on purpose: the later one wins, both in getGroup and in the index.
  std::vector<Group> groups{group(GroupType::Selector, {"A"}, "A", "X"),
                            group(GroupType::Selector, {"B"}, "B", "X"),
                            group(GroupType::Selector, {}, std::nullopt, "Y")};
  ASSERT_TRUE(getGroup(groups, "X"));
  EXPECT_EQ(getGroup(groups, "X")->now, "B");
  EXPECT_EQ(getGroup(groups, "nope"), nullptr);
  const GroupIndex index(groups);
  EXPECT_EQ(index.find("X")->now, "B");
  // The index hands out pointers into the vector it was given, so that vector must outlive it and
  // not reallocate.
  EXPECT_EQ(index.find("Y"), &groups[2]);
}

TEST(UpdateParams, WritesNullForUnsetChoices) {
  UpdateParams p;
  p.secret = "s3cret";
  const Json j = toJson(p);
  EXPECT_TRUE(j["ipv6"].is_null());
  EXPECT_TRUE(j["unified-delay"].is_null());
  EXPECT_EQ(j["external-controller"], "");
  EXPECT_EQ(j["tun"], p.tun.coreJson());
  // The key order of the output is fixed too, with tun first.
  EXPECT_EQ(j.begin().key(), "tun");
  // The text form must leave the secret out, even though it is set.
  EXPECT_EQ(toText(p).find("s3cret"), std::string::npos);
}

TEST(ViewStates, Equality) {
  SelectValue<std::vector<std::string>> a{{"x", "y"}}, b{{"x", "y"}}, c{{"y", "x"}};
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.hash(), b.hash());
  EXPECT_NE(a, c);

  auto fn = std::make_shared<const std::function<void()>>([] {});
  auto other = std::make_shared<const std::function<void()>>([] {});
  // Actions are equal when they share the same function object. The other one has an equally empty
  // body and still differs.
  EXPECT_EQ((MessageActionState{"Undo", fn}), (MessageActionState{"Undo", fn}));
  EXPECT_NE((MessageActionState{"Undo", fn}), (MessageActionState{"Undo", other}));

  ThemeProps theme;
  EXPECT_TRUE(ThemeColorsSelectorState::of(theme).isDefault);
  theme.colorStyle = ColorStyle::soft;
  EXPECT_FALSE(ThemeColorsSelectorState::of(theme).isDefault);
  EXPECT_FALSE(TrayState::suspendedWhile(false, true));
}

}  // namespace
}  // namespace tw
