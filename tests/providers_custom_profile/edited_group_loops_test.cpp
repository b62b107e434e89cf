// An edited copy checked against the other groups numbered once gives the answers of the full
// analysis rebuilt over the others plus the copy, edit after edit.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "fixtures.h"
#include "providers/custom_profile/edited_group_loops.h"
#include "providers/custom_profile/profile_checks.h"

namespace tw {
namespace {

using namespace testing_fixtures;
using Names = std::vector<std::string>;

struct Answer {
  std::optional<Names> loop;
  std::vector<DialerLoopIssue> dialerLoops;
  bool otherBears = false;
  bool operator==(const Answer&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Answer& a) {
  out << "loop:";
  if (a.loop)
    for (const auto& n : *a.loop) out << " " << n;
  out << " dialer:";
  for (const auto& d : a.dialerLoops) out << " " << d.proxy << "->" << d.target;
  return out << " bears: " << a.otherBears;
}

Answer rebuilt(const std::vector<ProxyGroup>& stored, const ProxyGroup& copy,
               const DialerLinks& links) {
  Answer a;
  a.loop = proxyGroupLoop(copy, stored);
  std::vector<ProxyGroup> list;
  for (const auto& s : stored) {
    if (s.id == copy.id) continue;
    a.otherBears = a.otherBears || s.name == copy.name;
    list.push_back(s);
  }
  list.push_back(copy);
  const detail::DialLoops loops(list, links);
  if (const auto* issues = loops.groupIssues.find(copy.name)) a.dialerLoops = *issues;
  return a;
}

Answer cached(const EditedGroupLoops& others, const ProxyGroup& copy) {
  return {others.loopOf(copy), others.dialerIssuesOf(copy), others.otherBears(copy.name)};
}

ProxyGroup every(ProxyGroup g) {
  g.includeAllProxies = true;
  return g;
}

struct Edit {
  std::string what;
  int64_t id;  // of the stored group edited, or of a new one
  std::function<void(ProxyGroup&)> change;
  Answer expected;
};

// A profile with a dialer ring (p2 in B dials through A, which lists B), a self link, a link
// into a group that takes in every proxy, and a link of a proxy only an edit lists.
TEST(EditedGroupLoopsTest, EachEditAnswersAsTheRebuiltAnalysis) {
  const std::vector<ProxyGroup> stored = {group(1, "A", {"B", "p1"}), group(2, "B", {"C", "p2"}),
                                          group(3, "C", {"p3"}), every(group(4, "D", {"p4"}))};
  const DialerLinks l =
      links({{"p2", "A"}, {"p3", "p3"}, {"p4", "D"}, {"p6", "A"}, {"p1", "DIRECT"}});
  const DialerLoopIssue ring{"p2", "A"}, all{"p4", "D"}, late{"p6", "A"};
  auto add = [](std::string m) { return [m](ProxyGroup& g) { g.proxies->push_back(m); }; };
  auto drop = [](std::string m) { return [m](ProxyGroup& g) { std::erase(*g.proxies, m); }; };
  auto rename = [](std::string n) { return [n](ProxyGroup& g) { g.name = n; }; };
  const std::vector<Edit> edits = {
      {"A unchanged", 1, [](ProxyGroup&) {}, {std::nullopt, {ring}, false}},
      {"A gains a plain member", 1, add("p5"), {std::nullopt, {ring}, false}},
      {"A drops B: the ring breaks", 1, drop("B"), {}},
      {"A lists the proxy only it lists, which dials through A",
       1,
       add("p6"),
       {std::nullopt, {ring, late}, false}},
      {"C lists A: a membership loop", 3, add("A"), {Names{"C", "A", "B", "C"}, {ring}, false}},
      {"C lists itself", 3, add("C"), {Names{"C", "C"}, {}, false}},
      {"B renamed: A's member is no group any more", 2, rename("Z"), {}},
      {"C renamed A: the copy stands for A, whose stored members no longer count",
       3,
       rename("A"),
       {std::nullopt, {}, true}},
      {"D no longer takes in every proxy: it still lists p4, which dials through D",
       4,
       [](ProxyGroup& g) { g.includeAllProxies = false; },
       {std::nullopt, {all}, false}},
      {"D drops its member", 4, drop("p4"), {}},
      {"C takes in every proxy: the ring runs through it",
       3,
       [](ProxyGroup& g) { g.includeAllProxies = true; },
       {std::nullopt, {ring, all}, false}},
      {"a new group listing A", 9, [](ProxyGroup& g) { g.proxies = Names{"A"}; }, {}},
      {"a new group named like the proxy dialing through itself",
       9,
       [](ProxyGroup& g) {
         g.name = "p3";
         g.proxies = Names{"x"};
       },
       {std::nullopt, {{"p3", "p3"}}, false}},
      {"a new group named like a ring proxy: B's member p2 is now that group",
       9,
       [](ProxyGroup& g) {
         g.name = "p2";
         g.proxies = Names{"A"};
       },
       {Names{"p2", "A", "B", "p2"}, {ring}, false}},
  };
  // One numbering of the others per edited id, reused edit after edit.
  std::map<int64_t, std::unique_ptr<EditedGroupLoops>> others;
  for (const auto& e : edits) {
    ProxyGroup copy = group(e.id, "N", {});
    for (const auto& s : stored)
      if (s.id == e.id) copy = s;
    e.change(copy);
    auto& o = others[e.id];
    if (!o) o = std::make_unique<EditedGroupLoops>(stored, e.id, l);
    EXPECT_EQ(cached(*o, copy), rebuilt(stored, copy, l)) << e.what;
    EXPECT_EQ(cached(*o, copy), e.expected) << e.what;
  }
}

// Seeded random profiles with repeated names, self links and groups that take in every proxy;
// each round edits a stored group or adds one, several times over the same numbering.
TEST(EditedGroupLoopsTest, AgreesWithTheRebuiltAnalysisOnRandomEdits) {
  std::mt19937 random(20261228);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  auto name = [&](int groups, int proxies) {
    return pick(2) ? "P" + std::to_string(pick(proxies)) : "G" + std::to_string(pick(groups));
  };
  int withIssues = 0;
  for (int round = 0; round < 400; ++round) {
    const int groupCount = 1 + pick(6), proxyCount = 1 + pick(6);
    std::vector<ProxyGroup> stored;
    for (int g = 0; g < groupCount; ++g) {
      Names members;
      for (int k = pick(4); k > 0; --k) members.push_back(name(groupCount, proxyCount));
      // Now and then two groups share a name.
      ProxyGroup grp = group(g, "G" + std::to_string(pick(5) ? g : pick(groupCount)), members);
      grp.includeAllProxies = pick(5) == 0;
      stored.push_back(grp);
    }
    DialerLinks l;
    for (int p = 0; p < proxyCount; ++p)
      if (pick(3)) l.set("P" + std::to_string(p), name(groupCount, proxyCount));
    const int64_t id = pick(groupCount + 1);  // groupCount: a new group
    const EditedGroupLoops others(stored, id, l);
    ProxyGroup copy = id < groupCount ? stored[static_cast<size_t>(id)] : group(id, "G9", {});
    for (int step = 0; step < 4; ++step) {
      switch (pick(4)) {
        case 0:
          copy.proxies->push_back(name(groupCount, proxyCount));
          break;
        case 1:
          if (!copy.proxies->empty()) copy.proxies->erase(copy.proxies->begin());
          break;
        case 2:
          copy.name = pick(2) ? name(groupCount, proxyCount) : "G" + std::to_string(pick(9));
          break;
        default:
          copy.includeAllProxies = !copy.includeAllProxies.value_or(false);
      }
      const Answer want = rebuilt(stored, copy, l);
      withIssues += want.loop || !want.dialerLoops.empty();
      ASSERT_EQ(cached(others, copy), want) << "round " << round << " step " << step;
    }
  }
  // The sweep is worth something only if it meets loops.
  EXPECT_GT(withIssues, 100);
}

// The context keeps the numbering for the group edited, and checks through it.
TEST(EditedGroupLoopsTest, TheContextChecksAnEditedCopyThroughItsNumbering) {
  const auto ctx =
      context({group(1, "A", {"B", "p"}), group(2, "B", {"q"})}, {"p", "q"}, {{"q", "A"}});
  ProxyGroup copy = ctx->data().proxyGroups[1];
  EXPECT_EQ(&ctx->editedGroupLoops(2), &ctx->editedGroupLoops(2));
  EXPECT_EQ(proxyGroupIssues(copy, *ctx), (std::vector<CustomIssue>{DialerLoopIssue{"q", "A"}}));
  copy.proxies->push_back("A");
  EXPECT_EQ(proxyGroupIssues(copy, *ctx),
            (std::vector<CustomIssue>{GroupLoopIssue{{"B", "A", "B"}}, DialerLoopIssue{"q", "A"}}));
  copy.proxies = Names{"p"};
  EXPECT_TRUE(proxyGroupIssues(copy, *ctx).empty());
}

}  // namespace
}  // namespace tw
