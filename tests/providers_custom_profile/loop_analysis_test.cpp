// Membership loops and dialer loops: components, loop paths and the per-link results in their
// orders.
#include <gtest/gtest.h>

#include <random>

#include "fixtures.h"
#include "providers/custom_profile/loop_analysis.h"

namespace tw {
namespace {

using namespace testing_fixtures;
using Names = std::vector<std::string>;

// Checks the two kinds of loop on small hand-made graphs and then on random ones. Membership loops
// come from groups that list each other and are tested through componentsOf, namesOnLoops,
// loopFrom and proxyGroupLoop. Dialer loops arise when a proxy dials through something that leads
// back to it; DialLoops settles all links in one pass, while dialerLoop and dialerLoopsOf search
// for one proxy. The last test holds these answers against each other.
MembersMap members(std::initializer_list<std::pair<std::string, Names>> entries) {
  MembersMap m;
  for (const auto& [k, v] : entries) m.set(k, v);
  return m;
}

TEST(ComponentsTest, NumbersComponentsInCompletionOrder) {
  // 0 <-> 1 -> 2, and 3 alone: the sink completes first.
  const auto c = detail::componentsOf({{1}, {0, 2}, {}, {3}});
  // From 0 the search goes to 1 and on to 2, which has no way out and completes as component 0.
  // Then 0 and 1 complete together as 1, and the lone 3 gets 2.
  EXPECT_EQ(c, (std::vector<int>{1, 1, 0, 2}));
}

TEST(ComponentsTest, DeepChainNeedsNoRecursion) {
  std::vector<std::vector<int>> chain(100000);
  for (int i = 0; i + 1 < 100000; ++i) chain[i] = {i + 1};
  // Closes the chain into a ring of 100000 nodes, so the first and last must share a component. A
  // search with one stack frame per node would go that deep here.
  chain.back() = {0};
  const auto c = detail::componentsOf(chain);
  EXPECT_EQ(c.front(), c.back());
}

TEST(MembershipLoopTest, NamesOnLoopsKeepsKeyOrderAndIgnoresNonGroups) {
  const auto m =
      members({{"A", {"B", "proxy"}}, {"B", {"A"}}, {"C", {"C"}}, {"D", {"A", "DIRECT"}}});
  // C counts because it lists itself. D does not: it leads to A, but nothing leads back to D.
  // "proxy" and "DIRECT" have no entry of their own and are passed over.
  EXPECT_EQ(detail::namesOnLoops(m).items(), (Names{"A", "B", "C"}));
}

TEST(MembershipLoopTest, LoopPathsFollowMemberOrder) {
  // A lists x before B, but x is no group, so the path from A has to go on to B. A path begins and
  // ends with the same name.
  const auto ring =
      members({{"A", {"x", "B"}}, {"B", {"C"}}, {"C", {"A"}}, {"S", {"S"}}, {"T", {"A"}}});
  struct Case {
    std::string start;
    std::optional<Names> path;
  };
  const std::vector<Case> cases = {
      {"A", Names{"A", "B", "C", "A"}},
      {"B", Names{"B", "C", "A", "B"}},
      {"S", Names{"S", "S"}},
      {"T", std::nullopt},  // leads into a loop without being on it
      {"x", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(detail::loopFrom(c.start, ring), c.path) << c.start;
}

TEST(MembershipLoopTest, EditedCopyReplacesTheStoredGroupOfItsId) {
  const std::vector<ProxyGroup> stored = {group(1, "A", {"B"}), group(2, "B", {})};
  EXPECT_FALSE(proxyGroupLoop(stored[1], stored));
  // The edited copy has id 2 and stands in for the stored B, whose empty list gave no loop above.
  // Now B lists A and A lists B.
  EXPECT_EQ(proxyGroupLoop(group(2, "B", {"A"}), stored), (Names{"B", "A", "B"}));
  // Renamed copy: the old stored name no longer counts.
  EXPECT_FALSE(proxyGroupLoop(group(2, "Z", {"A"}), stored));
}

struct DialCase {
  std::string label;
  std::vector<ProxyGroup> groups;
  DialerLinks links;
  Names looping;
  // A list of pairs rather than a map, so the order of the groups is compared as well.
  std::vector<std::pair<std::string, std::vector<DialerLoopIssue>>> groupIssues;
};

TEST(DialLoopsTest, SettlesEveryLinkOnGraphsWithSeveralCycles) {
  ProxyGroup every = group(3, "ALL", {});
  every.includeAllProxies = true;
  // In the ring, P1 dials G2, which lists P2, which dials G1, which lists P1; both groups lie on
  // the way, so both carry both links. In the second row p dials B, which leads through A back to
  // p. There u dials into the A-B loop but no group lists u, so it is no dialer loop, and s ends
  // at DIRECT.
  const std::vector<DialCase> cases = {
      {"two links forming a ring",
       {group(1, "G1", {"P1"}), group(2, "G2", {"P2"})},
       links({{"P1", "G2"}, {"P2", "G1"}}),
       {"P1", "P2"},
       {{"G1", {{"P1", "G2"}, {"P2", "G1"}}}, {"G2", {{"P1", "G2"}, {"P2", "G1"}}}}},
      {"a membership loop, a link ring, a harmless link and an unlisted proxy",
       {group(1, "A", {"p", "B"}), group(2, "B", {"A"}), group(3, "C", {"q"}), group(4, "D", {"r"}),
        group(5, "E", {"s"})},
       links({{"u", "A"}, {"p", "B"}, {"q", "D"}, {"r", "C"}, {"s", "DIRECT"}}),
       {"p", "q", "r"},
       {{"A", {{"p", "B"}}},
        {"B", {{"p", "B"}}},
        {"C", {{"q", "D"}, {"r", "C"}}},
        {"D", {{"q", "D"}, {"r", "C"}}}}},
      {"dialing through itself goes to the group of its own name",
       {group(1, "G", {"P"}), group(2, "P", {"x"})},
       links({{"P", "P"}}),
       {"P"},
       {{"P", {{"P", "P"}}}}},
      {"a group that takes in every proxy",
       {group(1, "G", {"P"}), every},
       links({{"P", "ALL"}}),
       {"P"},
       {{"ALL", {{"P", "ALL"}}}}},
      {"no links at all", {group(1, "G", {"P"}), group(2, "H", {"G"})}, {}, {}, {}},
      {"only unlisted proxies dial", {group(1, "G", {"P"})}, links({{"Q", "G"}}), {}, {}},
  };
  for (const auto& c : cases) {
    const detail::DialLoops loops(c.groups, c.links);
    EXPECT_EQ(loops.loopingProxies.items(), c.looping) << c.label;
    // Has to stop the test on failure, since the loop below indexes both lists by the same number.
    ASSERT_EQ(loops.groupIssues.size(), c.groupIssues.size()) << c.label;
    for (size_t i = 0; i < c.groupIssues.size(); ++i) {
      EXPECT_EQ(loops.groupIssues.entries()[i].first, c.groupIssues[i].first) << c.label;
      EXPECT_EQ(loops.groupIssues.entries()[i].second, c.groupIssues[i].second) << c.label;
    }
  }
}

TEST(DialerLoopTest, EveryProxyGroupLoopsForAProxyWithoutLinkUnlessFiltered) {
  ProxyGroup every = group(2, "ALL", {});
  every.includeAllProxies = true;
  const std::vector<ProxyGroup> open = {group(1, "G", {"P"}), every};
  // P has no link yet; the question is what would happen if it dialed through ALL. ALL takes in P,
  // so the way back is ALL alone, and G is not on it although it lists P.
  EXPECT_EQ(dialerLoop("ALL", open, {}, "P").items(), (Names{"ALL"}));
  ProxyGroup filtered = every;
  // With this filter set, the include-all switch alone no longer counts as bringing P in.
  filtered.filter = "HK";
  const std::vector<ProxyGroup> narrowed = {group(1, "G", {"P"}), filtered};
  EXPECT_TRUE(dialerLoop("ALL", narrowed, {}, "P").empty());
  // Listing the proxy by name brings the loop back.
  filtered.proxies = Names{"P"};
  EXPECT_FALSE(dialerLoop("ALL", {group(1, "G", {"P"}), filtered}, {}, "P").empty());
}

TEST(DialerLoopTest, OneTestPerProxyAnswersEveryTargetInDepthFirstOrder) {
  const std::vector<ProxyGroup> groups = {group(1, "A", {"B", "P"}), group(2, "B", {"P"}),
                                          group(3, "C", {"Q"})};
  // The proxy is fixed once and the result is then called per target. Links of other proxies still
  // count, here the one from Q to A.
  const auto test = dialerLoopsOf(groups, links({{"Q", "A"}}), "P");
  // A lists B, which lists P, and A also lists P itself, so both groups lie on a way back.
  EXPECT_EQ(test("A").items(), (Names{"A", "B"}));
  EXPECT_EQ(test("B").items(), (Names{"B"}));
  EXPECT_EQ(test("P").items(), (Names{"P"}));
  // C lists Q, which dials through A, which lists P.
  EXPECT_EQ(test("C").items(), (Names{"C", "Q", "A", "B"}));
  EXPECT_TRUE(test("DIRECT").empty());
  // A proxy no group lists never loops.
  const auto unlisted = dialerLoopsOf(groups, {}, "Z");
  EXPECT_TRUE(unlisted("A").empty());
  EXPECT_TRUE(unlisted("Z").empty());
}

// The all-links pass and the per-proxy search are two roads to the same answer: on seeded
// random graphs, a link loops exactly when its search finds a way back, and a group carries
// the link's issue exactly when the search passes through it.
TEST(DialLoopsTest, AgreesWithThePerProxySearchOnRandomGraphs) {
  // Fixed seed, so the round number in a failure message leads back to the same graph.
  std::mt19937 random(20261217);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  for (int round = 0; round < 300; ++round) {
    const int groupCount = 1 + pick(6);
    const int proxyCount = 1 + pick(6);
    std::vector<ProxyGroup> groups;
    for (int g = 0; g < groupCount; ++g) {
      Names members;
      // Up to three members, where repeats and groups that list themselves are allowed. Group
      // names stay below groupCount, so each one exists.
      for (int k = pick(4); k > 0; --k)
        members.push_back(pick(2) ? "P" + std::to_string(pick(proxyCount))
                                  : "G" + std::to_string(pick(groupCount)));
      ProxyGroup grp = group(g, "G" + std::to_string(g), members);
      grp.includeAllProxies = pick(5) == 0;
      groups.push_back(grp);
    }
    DialerLinks l;
    for (int p = 0; p < proxyCount; ++p) {
      // About a third of the proxies get no link, so proxies without a dialer are covered too.
      if (pick(3) == 0) continue;
      l.set("P" + std::to_string(p), pick(2) ? "G" + std::to_string(pick(groupCount))
                                             : "P" + std::to_string(pick(proxyCount)));
    }
    const detail::DialLoops loops(groups, l);
    // Built for its dialerEdges, the links that are compared one by one below.
    const detail::DialerGraph graph(groups, l);
    // The look-up the dialer choice makes agrees with the way back, for every name.
    for (int p = 0; p < proxyCount; ++p) {
      const std::string proxy = "P" + std::to_string(p);
      const auto test = dialerLoopsOf(groups, l, proxy);
      // One counter covers both kinds of target: numbers below proxyCount are proxies, the rest
      // are groups. With 2 proxies, t = 3 is G1.
      for (int t = 0; t < proxyCount + groupCount; ++t) {
        const std::string target =
            t < proxyCount ? "P" + std::to_string(t) : "G" + std::to_string(t - proxyCount);
        EXPECT_EQ(test.loops(target), !test(target).empty())
            << round << " " << proxy << "->" << target;
      }
    }
    // The search returns the names on the way back, so an empty result means that the link does
    // not loop.
    for (const auto& [proxy, target] : graph.dialerEdges) {
      const NameSet way = dialerLoop(target, groups, l, proxy);
      EXPECT_EQ(loops.loopingProxies.contains(proxy), !way.empty())
          << round << " " << proxy << "->" << target;
      // A link from a proxy to itself is compared for looping only, not for the issues of groups.
      if (target == proxy) continue;
      for (const auto& g : groups) {
        // The look-up gives null for a group without issues, so the pointer is tested before its
        // list is searched.
        const auto* issues = loops.groupIssues.find(g.name);
        const bool carries = issues && std::find(issues->begin(), issues->end(),
                                                 DialerLoopIssue{proxy, target}) != issues->end();
        // Equality checks both directions: an issue missing from a group on the way fails, and so
        // does one on a group off the way.
        EXPECT_EQ(carries, way.contains(g.name))
            << round << " " << g.name << " " << proxy << "->" << target;
      }
    }
  }
}

}  // namespace
}  // namespace tw
