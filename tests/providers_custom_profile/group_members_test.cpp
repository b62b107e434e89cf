// The member list of a group and of a provider's filters, both ways: provider places, filter
// texts, include-all switches, the layout across kinds and the minimal stored forms.
#include <gtest/gtest.h>

#include <random>

#include "providers/custom_profile/group_members.h"

namespace tw {
namespace {

using K = MemberKind;
using Names = std::vector<std::string>;

// Checks the conversion between the separate fields of a group, or of a provider's options, and
// one flat Member list. membersOf reads the fields into the list, and withMembers writes an edited
// list onto a copy of the object it is given. Most tests go round the loop: write a list, look at
// the stored fields, then read the same list back. The random test at the end holds loneProxyPlace
// against membersOf.
ProxyGroup groupAB(std::optional<int64_t> placeOfP) {
  ProxyGroup g;
  g.name = "G";
  g.proxies = Names{"A", "B"};
  g.use = Names{"P"};
  if (placeOfP) g.usePosition = OrderedMap<int64_t>{{"P", *placeOfP}};
  return g;
}

TEST(GroupMembersTest, ProvidersStandAtTheirPlacesAmongTheProxies) {
  struct Case {
    std::optional<int64_t> place;
    std::vector<Member> expected;
  };
  // The place is the number of proxies that stand in front of the provider: 1 puts P between A and
  // B. A negative place counts as the front, and without a place the provider goes behind all
  // proxies, just as with 2.
  const std::vector<Case> cases = {
      {1, {{K::proxy, "A"}, {K::provider, "P"}, {K::proxy, "B"}}},
      {2, {{K::proxy, "A"}, {K::proxy, "B"}, {K::provider, "P"}}},
      {std::nullopt, {{K::proxy, "A"}, {K::proxy, "B"}, {K::provider, "P"}}},
      {-3, {{K::provider, "P"}, {K::proxy, "A"}, {K::proxy, "B"}}},
  };
  for (const auto& c : cases) EXPECT_EQ(membersOf(groupAB(c.place)), c.expected);
}

TEST(GroupMembersTest, WritingBackStoresOnlyThePlacesThatMatter) {
  const ProxyGroup g = groupAB(1);
  // P moves from place 1 to the end. The end is where a provider without a place stands anyway, so
  // the stored place has to go.
  ProxyGroup behind = withMembers(g, {{K::proxy, "A"}, {K::proxy, "B"}, {K::provider, "P"}});
  EXPECT_FALSE(behind.usePosition.has_value());
  ProxyGroup front = withMembers(g, {{K::provider, "P"}, {K::proxy, "A"}, {K::proxy, "B"}});
  EXPECT_EQ(front.usePosition, (OrderedMap<int64_t>{{"P", 0}}));
  // The order of providers among proxies is carried by usePosition alone and needs no layout.
  EXPECT_FALSE(front.memberLayout.has_value());

  // use follows the list order, whatever its stored order.
  ProxyGroup two = groupAB(std::nullopt);
  two.use = Names{"P", "Q"};
  ProxyGroup swapped =
      withMembers(two, {{K::provider, "Q"}, {K::proxy, "A"}, {K::provider, "P"}, {K::proxy, "B"}});
  EXPECT_EQ(swapped.use, (Names{"Q", "P"}));
  // Only proxies are counted: Q has none in front of it and P has one, A. Q itself does not raise
  // P's place.
  EXPECT_EQ(swapped.usePosition, (OrderedMap<int64_t>{{"Q", 0}, {"P", 1}}));
  EXPECT_EQ(membersOf(swapped),
            (std::vector<Member>{
                {K::provider, "Q"}, {K::proxy, "A"}, {K::provider, "P"}, {K::proxy, "B"}}));
}

TEST(GroupMembersTest, AKindLeftWithoutMembersIsAbsent) {
  ProxyGroup g;
  g.proxies = Names{"A"};
  g.use = Names{"P"};
  // Splits into "a", "", "b" and ""; the empty pieces give no member.
  g.filter = "a``b`";
  g.excludeFilter = "x";
  g.includeAllProxies = true;
  g.includeAllProviders = true;
  EXPECT_EQ(membersOf(g), (std::vector<Member>{{K::proxy, "A"},
                                               {K::provider, "P"},
                                               {K::allProxies, "*"},
                                               {K::allProviders, "*"},
                                               {K::filter, "a"},
                                               {K::filter, "b"},
                                               {K::excludeFilter, "x"}}));

  // The same members keep the stored filter text with its empty pieces.
  EXPECT_EQ(withMembers(g, membersOf(g)), g);
  // Once the filter members differ from the stored ones, the text is joined anew from the list,
  // and the old empty pieces are lost.
  EXPECT_EQ(withMembers(g, {{K::proxy, "A"}, {K::provider, "P"}, {K::filter, "a"}}).filter, "a");

  // An empty list must leave each of these fields absent, not present with an empty list, an empty
  // text or false.
  const ProxyGroup empty = withMembers(g, {});
  EXPECT_FALSE(empty.proxies.has_value());
  EXPECT_FALSE(empty.use.has_value());
  EXPECT_FALSE(empty.usePosition.has_value());
  EXPECT_FALSE(empty.includeAllProxies.has_value());
  EXPECT_FALSE(empty.includeAllProviders.has_value());
  EXPECT_FALSE(empty.filter.has_value());
  EXPECT_FALSE(empty.excludeFilter.has_value());
  EXPECT_FALSE(empty.memberLayout.has_value());

  // An untouched switch stored as false stays false.
  ProxyGroup off;
  // Absent and false both read as no allProxies member, so the list cannot tell them apart; the
  // stored value has to survive from the original group.
  off.includeAllProxies = false;
  off.proxies = Names{"A"};
  EXPECT_EQ(withMembers(off, {{K::proxy, "A"}, {K::proxy, "B"}}).includeAllProxies, false);
}

TEST(GroupMembersTest, LayoutIsTheShortestPrefixThatRestoresTheOrder) {
  struct Case {
    std::vector<Member> members;
    std::optional<Names> layout;
  };
  // Each layout name takes the next member of its kind, and what is left follows in the default
  // order. In the third row "proxy" takes A and "excludeFilter" takes y, then B and x follow by
  // themselves, so two names are enough. Providers run under "proxy": in the last row that name
  // takes P, which stands at place 0, and A comes after the switch.
  const std::vector<Case> cases = {
      {{{K::proxy, "A"},
        {K::provider, "P"},
        {K::allProxies, "*"},
        {K::filter, "f"},
        {K::excludeFilter, "e"}},
       std::nullopt},
      {{{K::filter, "x"}, {K::proxy, "A"}}, Names{"filter"}},
      {{{K::proxy, "A"}, {K::excludeFilter, "y"}, {K::proxy, "B"}, {K::filter, "x"}},
       Names{"proxy", "excludeFilter"}},
      {{{K::provider, "P"}, {K::allProviders, "*"}, {K::proxy, "A"}},
       Names{"proxy", "allProviders"}},
  };
  for (const auto& c : cases) {
    // Starts from a blank group, so the layout can come only from the list and not from a stored
    // value.
    ProxyGroup g = withMembers(ProxyGroup{}, c.members);
    EXPECT_EQ(g.memberLayout, c.layout);
    EXPECT_EQ(membersOf(g), c.members);
  }
}

TEST(GroupMembersTest, SurplusLayoutNamesAreSkippedAndDropOnTheNextWrite) {
  ProxyGroup g;
  g.proxies = Names{"A", "B"};
  g.filter = "x";
  // The first "filter" takes x, the next two find no filter left, and "nothing" names no kind. The
  // proxies need no mention and follow in the default order.
  g.memberLayout = Names{"filter", "filter", "filter", "nothing"};
  const auto members = membersOf(g);
  EXPECT_EQ(members, (std::vector<Member>{{K::filter, "x"}, {K::proxy, "A"}, {K::proxy, "B"}}));
  EXPECT_EQ(withMembers(g, members).memberLayout, (Names{"filter"}));
}

TEST(GroupMembersTest, ProviderFiltersMapBothWays) {
  ProxyProviderOptions o;
  o.filter = "hk";
  o.excludeFilter = "test`trial";
  // A field outside the member list, set to show that writing members back leaves it alone.
  o.healthCheck.url = "https://example.com/check";
  const std::vector<Member> members = {
      {K::filter, "hk"}, {K::excludeFilter, "test"}, {K::excludeFilter, "trial"}};
  EXPECT_EQ(membersOf(o), members);
  EXPECT_EQ(withMembers(o, members), o);

  // Drops "test" and moves "trial" ahead of the filter. The default order has filters before
  // exclude filters, so a layout becomes necessary.
  const std::vector<Member> moved = {{K::excludeFilter, "trial"}, {K::filter, "hk"}};
  ProxyProviderOptions back = withMembers(o, moved);
  EXPECT_EQ(back.excludeFilter, "trial");
  EXPECT_EQ(back.memberLayout, (Names{"excludeFilter"}));
  EXPECT_EQ(back.healthCheck, o.healthCheck);
  EXPECT_EQ(membersOf(back), moved);
  EXPECT_FALSE(withMembers(o, {}).filter.has_value());
}

TEST(GroupMembersTest, FilterTextsSplitOnTheBacktick) {
  struct Case {
    std::optional<std::string> text;
    Names parts;
  };
  // Only the backtick separates; the | inside a group belongs to the regex and stays.
  const std::vector<Case> cases = {
      {std::nullopt, {}},           {"", {}}, {"`", {}}, {"a", {"a"}}, {"a``b`", {"a", "b"}},
      {"`(a|b)`c", {"(a|b)", "c"}},
  };
  for (const auto& c : cases) EXPECT_EQ(filterParts(c.text), c.parts) << c.text.value_or("null");
  // No parts give an absent text rather than an empty one, so a field without filters is dropped.
  EXPECT_EQ(joinFilterParts({}), std::nullopt);
  EXPECT_EQ(joinFilterParts({"a", "b"}), "a`b");
}

// Seeded random groups with providers, places, layouts (surplus names too), filters and the
// include-all switches: wherever a lone place is given, that proxy stands there and taking it out
// takes out that one entry.
TEST(GroupMembersTest, ALoneProxyPlaceIsWhereTakingItOutRemovesOneEntry) {
  // A fixed seed gives the same groups on each run, so a failing round number can be reproduced.
  std::mt19937 random(20261228);
  // Gives 0 to n - 1, so n must be above zero. The modulo on raw output also avoids the standard
  // distributions, whose results differ between libraries.
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const Names runNames = {"proxy", "allProxies", "allProviders", "filter", "excludeFilter"};
  int given = 0, givenBehindLayout = 0;
  for (int round = 0; round < 3000; ++round) {
    ProxyGroup g;
    g.name = "G";
    Names proxies;
    // Up to four proxies from nine names, so the same name can occur twice and an index, not a
    // name, has to identify the entry.
    for (int k = pick(5); k > 0; --k) proxies.push_back("p" + std::to_string(pick(9)));
    // With no proxies drawn, half of the groups get an empty list and half none at all.
    if (!proxies.empty() || pick(2)) g.proxies = proxies;
    if (pick(3) == 0) {
      g.use = Names{"sub"};
      // A place from 0 to 3 can lie beyond the last proxy, which covers places past the end too.
      if (pick(2)) g.usePosition = OrderedMap<int64_t>{{"sub", pick(4)}};
    }
    if (pick(3) == 0) g.includeAllProxies = true;
    if (pick(3) == 0) g.filter = pick(2) ? "HK" : "HK`US";
    if (pick(4) == 0) g.excludeFilter = "x";
    if (pick(2)) {
      Names layout;
      for (int k = 1 + pick(6); k > 0; --k)
        layout.push_back(runNames[static_cast<size_t>(pick(5))]);
      g.memberLayout = layout;
    }
    const std::vector<Member> members = membersOf(g);
    for (size_t i = 0; i < proxies.size(); ++i) {
      // The index counts within the group's proxies, while the returned place counts within the
      // whole member list.
      const auto place = loneProxyPlace(g, i);
      // Having no lone place is an allowed answer, so the counters below make sure that it is not
      // given too often.
      if (!place) continue;
      ++given;
      givenBehindLayout += g.memberLayout.has_value();
      // Has to stop the test on failure, because the next line indexes with this place.
      ASSERT_LT(*place, members.size()) << "round " << round;
      EXPECT_EQ(members[*place], (Member{K::proxy, proxies[i]})) << "round " << round;
      ProxyGroup without = g;
      // The proxies are present here, since the loop runs only when some were drawn. Layout and
      // provider places are left as they are, which is what could shift other members.
      without.proxies->erase(without.proxies->begin() + static_cast<std::ptrdiff_t>(i));
      std::vector<Member> expected = members;
      expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(*place));
      EXPECT_EQ(membersOf(without), expected) << "round " << round << " index " << i;
    }
  }
  // Without these lower bounds a function that returned no place for everything would pass.
  EXPECT_GT(given, 1000);
  EXPECT_GT(givenBehindLayout, 100);
}

}  // namespace
}  // namespace tw
