// A proxy group's optional settings: the value adding each stores, where each applies, and a
// removed option coming back at its default, as the core definition then carries them.
#include <gtest/gtest.h>

#include <iterator>

#include "models/clash/group_option.h"

namespace tw {
namespace {

using O = GroupOption;

// Walks each option through a full cycle on a bare group: unset, added by groupOptionReset,
// written by definition(), then taken away by groupOptionClear. Both helpers return a new group,
// so g stays the untouched reference for the last comparison.
TEST(GroupOptionTest, AddingAnOptionStoresItsDefaultAsTheCoreThenReadsIt) {
  struct Case {
    GroupOption option;
    // Some keys are written for certain types only, tolerance for URLTest for instance, so a row
    // needs a type whose definition carries its option.
    GroupType type;
    const char* key;
    Json core;  // null: the core gets no such key
  };
  const Case cases[] = {
      {O::emptyFallback, GroupType::Selector, "empty-fallback", "COMPATIBLE"},
      {O::url, GroupType::URLTest, "url", "https://www.gstatic.com/generate_204"},
      {O::interval, GroupType::URLTest, "interval", 300},
      {O::timeout, GroupType::Fallback, "timeout", 5000},
      {O::maxFailedTimes, GroupType::Fallback, "max-failed-times", 5},
      {O::lazy, GroupType::URLTest, "lazy", true},
      {O::expectedStatus, GroupType::URLTest, "expected-status", nullptr},
      {O::tolerance, GroupType::URLTest, "tolerance", 0},
      {O::defaultSelected, GroupType::Selector, "default-selected", nullptr},
      {O::strategy, GroupType::LoadBalance, "strategy", "consistent-hashing"},
      {O::hashKey, GroupType::LoadBalance, "hash-key", nullptr},
      {O::hidden, GroupType::Selector, "hidden", false},
      {O::disableUDP, GroupType::Selector, "disable-udp", false},
  };
  // Ties the table to the enum: a GroupOption added without a row stops the test here. Only the
  // count is compared, so a repeated row could hide a missing one.
  ASSERT_EQ(std::size(cases), Enum<GroupOption>::values().size());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    ProxyGroup g;
    g.name = "G";
    g.type = c.type;
    g.proxies = std::vector<std::string>{"DIRECT"};
    EXPECT_FALSE(groupOptionIsSet(c.option, g));
    const ProxyGroup added = groupOptionReset(c.option, g);
    EXPECT_TRUE(groupOptionIsSet(c.option, added)) << "an empty text is set too";
    // Name, type and proxies are set on the group as well, but they are not options and must not
    // turn up in this list.
    EXPECT_EQ(groupOptionsShownIn(added), std::vector<GroupOption>{c.option});
    const Json d = added.definition();
    // An absent key is turned into a null Json, so rows with and without a written value share one
    // comparison. The contains() check has to come first, because at() throws on a missing key.
    EXPECT_EQ(d.contains(c.key) ? d.at(c.key) : Json(), c.core);
    const ProxyGroup removed = groupOptionClear(c.option, added);
    EXPECT_EQ(removed, g) << "removing touches only the option's field";
  }
}

TEST(GroupOptionTest, OptionsApplyByTypeAndStrategy) {
  struct Case {
    GroupOption option;
    GroupType type;
    // Empty means the group names no strategy. A hash key still applies then, and stops applying
    // once roundRobin is named.
    std::optional<LoadBalanceStrategy> strategy;
    bool applies;
  };
  const Case cases[] = {
      {O::tolerance, GroupType::URLTest, {}, true},
      {O::tolerance, GroupType::Selector, {}, false},
      {O::defaultSelected, GroupType::Selector, {}, true},
      {O::defaultSelected, GroupType::Fallback, {}, false},
      {O::strategy, GroupType::LoadBalance, {}, true},
      {O::strategy, GroupType::Relay, {}, false},
      {O::hashKey, GroupType::LoadBalance, {}, true},
      {O::hashKey, GroupType::LoadBalance, LoadBalanceStrategy::stickySessions, true},
      {O::hashKey, GroupType::LoadBalance, LoadBalanceStrategy::roundRobin, false},
      {O::hashKey, GroupType::URLTest, {}, false},
      {O::timeout, GroupType::Relay, {}, true},
      {O::emptyFallback, GroupType::LoadBalance, {}, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(groupOptionAppliesTo(c.option, c.type, c.strategy), c.applies)
        << Enum<GroupOption>::name(c.option) << " on " << Enum<GroupType>::name(c.type);
  EXPECT_EQ(groupOptionSection(O::emptyFallback), GroupOptionSection::other);
  EXPECT_EQ(groupOptionSection(O::tolerance), GroupOptionSection::healthCheck);
}

TEST(GroupOptionTest, ARemovedOptionAddedAgainComesBackAtItsDefault) {
  ProxyGroup g;
  g.name = "G";
  g.type = GroupType::URLTest;
  g.timeout = 2500;
  g.tolerance = 80;
  // Clearing discards 2500 for good: the reset below yields the default 5000, not the earlier
  // number.
  g = groupOptionClear(O::timeout, g);
  EXPECT_FALSE(g.timeout);
  EXPECT_EQ(groupOptionReset(O::timeout, g).timeout, 5000);
  // A tolerance kept while the group is no URLTest reaches the core only as one.
  g.type = GroupType::Selector;
  EXPECT_FALSE(g.definition().contains("tolerance"));
  // The shown list goes by what is set, not by what applies: tolerance is listed on a Selector
  // although definition() has just left it out.
  EXPECT_EQ(groupOptionsShownIn(g), std::vector<GroupOption>{O::tolerance});
  g.type = GroupType::URLTest;
  EXPECT_EQ(g.definition().at("tolerance"), 80);
  EXPECT_EQ(emptyFallbackOf(g), "COMPATIBLE");
  // An empty text counts as no choice here, so the reader falls back to COMPATIBLE just as for an
  // unset field.
  g.emptyFallback = "";
  EXPECT_EQ(emptyFallbackOf(g), "COMPATIBLE");
  g.emptyFallback = "REJECT";
  EXPECT_EQ(emptyFallbackOf(g), "REJECT");
}

}  // namespace
}  // namespace tw
