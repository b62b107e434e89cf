// The checks of an edited copy keep what they know of its members between edits; edit after
// edit, they must say what a context checking the copy for the first time says.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "fixtures.h"
#include "providers/custom_profile/edited_group_members.h"
#include "providers/custom_profile/profile_checks.h"

namespace tw {
namespace {

using namespace testing_fixtures;
using Issues = std::vector<CustomIssue>;
using Names = std::vector<std::string>;

// The copy's issues as a context that never saw it finds them.
Issues afresh(const CustomProfileContext& ctx, const ProxyGroup& copy) {
  return proxyGroupIssues(copy, *CustomProfileContext::of(ctx.data()));
}

std::string describe(const Issues& issues) {
  std::string out;
  for (const auto& i : issues) out += std::to_string(i.index()) + " ";
  return out;
}

struct MemberEdit {
  std::string what;
  std::function<void(ProxyGroup&)> change;
  Issues expected;
};

// One copy of A edited step by step through the same context: members in and out at the head,
// the middle and the tail, repeats, a loop through B, the copy's own name, and a rename that
// turns an unknown member into the copy itself.
TEST(EditedGroupMembersTest, EachEditOfOneCopyChecksAsAFreshContext) {
  const auto ctx = context({group(1, "A", {"p1", "p2", "p3"}), group(2, "B", {"A", "p1"})},
                           {"p1", "p2", "p3"}, {{"p2", "B"}});
  auto insert = [](size_t at, std::string m) {
    return [at, m](ProxyGroup& g) { g.proxies->insert(g.proxies->begin() + at, m); };
  };
  auto eraseAt = [](size_t at) {
    return [at](ProxyGroup& g) { g.proxies->erase(g.proxies->begin() + at); };
  };
  const GroupLoopIssue loop{{"A", "B", "A"}};
  const DialerLoopIssue ring{"p2", "B"};
  const std::vector<MemberEdit> edits = {
      {"unchanged", [](ProxyGroup&) {}, {ring}},
      {"an unknown member at the tail", insert(3, "ghost"), {MissingProxiesIssue{{"ghost"}}, ring}},
      {"the same unknown member at the head",
       insert(0, "ghost"),
       {MissingProxiesIssue{{"ghost", "ghost"}}, ring}},
      {"B in the middle: a loop",
       insert(2, "B"),
       {MissingProxiesIssue{{"ghost", "ghost"}}, loop, ring}},
      {"the head's ghost goes", eraseAt(0), {MissingProxiesIssue{{"ghost"}}, loop, ring}},
      {"p2 replaced by p1, of the same length: the ring through p2 breaks",
       [](ProxyGroup& g) { (*g.proxies)[2] = "p1"; },
       {MissingProxiesIssue{{"ghost"}}, loop}},
      {"renamed like its unknown member: it lists itself",
       [](ProxyGroup& g) { g.name = "ghost"; },
       {MissingProxiesIssue{{"ghost"}}, GroupLoopIssue{{"ghost", "ghost"}}}},
      {"named A again",
       [](ProxyGroup& g) { g.name = "A"; },
       {MissingProxiesIssue{{"ghost"}}, loop}},
      {"every member goes",
       [](ProxyGroup& g) { g.proxies = std::nullopt; },
       {NoProxySourceIssue{}}},
      {"a repeated member comes back twice",
       [](ProxyGroup& g) {
         g.proxies = Names{"p2", "p2"};
       },
       {ring}},
  };
  ProxyGroup copy = ctx->data().proxyGroups[0];
  for (const auto& e : edits) {
    e.change(copy);
    EXPECT_EQ(proxyGroupIssues(copy, *ctx), afresh(*ctx, copy)) << e.what;
    EXPECT_EQ(proxyGroupIssues(copy, *ctx), e.expected) << e.what;
  }
}

// Seeded random profiles; each edits one copy many times, by one member or by a run of them,
// anywhere in its list, with now and then a rename, always through the same context.
TEST(EditedGroupMembersTest, AgreesWithAFreshContextOnRandomEdits) {
  std::mt19937 random(20261228);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  int withMissing = 0, withLoops = 0;
  for (int round = 0; round < 150; ++round) {
    const int groupCount = 1 + pick(5), proxyCount = 1 + pick(8);
    auto name = [&] {
      switch (pick(4)) {
        case 0:
          return "G" + std::to_string(pick(groupCount));
        case 1:
          return "ghost" + std::to_string(pick(3));
        default:
          return "P" + std::to_string(pick(proxyCount));
      }
    };
    std::vector<ProxyGroup> groups;
    for (int g = 0; g < groupCount; ++g) {
      Names members;
      for (int k = pick(5); k > 0; --k) members.push_back(name());
      groups.push_back(group(g, "G" + std::to_string(pick(6) ? g : pick(groupCount)), members));
    }
    Names pool;
    for (int p = 0; p < proxyCount; ++p) pool.push_back("P" + std::to_string(p));
    const auto ctx = context(groups, pool, {{"P0", "G0"}, {"P1", "P1"}});
    const int id = pick(groupCount + 1);  // groupCount: a new group
    ProxyGroup copy = id < groupCount ? groups[static_cast<size_t>(id)] : group(id, "N", {});
    for (int step = 0; step < 30; ++step) {
      Names& m = *copy.proxies;
      const auto at = static_cast<std::ptrdiff_t>(pick(static_cast<int>(m.size()) + 1));
      switch (pick(6)) {
        case 0:
        case 1:
          m.insert(m.begin() + at, name());
          break;
        case 2:
          if (at < static_cast<std::ptrdiff_t>(m.size())) m.erase(m.begin() + at);
          break;
        case 3:
          if (at < static_cast<std::ptrdiff_t>(m.size())) m[static_cast<size_t>(at)] = name();
          break;
        case 4: {
          Names run;
          for (int k = pick(4); k > 0; --k) run.push_back(name());
          m.erase(m.begin() + at,
                  m.begin() + std::min<std::ptrdiff_t>(at + pick(3),
                                                       static_cast<std::ptrdiff_t>(m.size())));
          m.insert(m.begin() + at, run.begin(), run.end());
          break;
        }
        default:
          copy.name = pick(2) ? name() : "G" + std::to_string(pick(groupCount));
      }
      const Issues want = afresh(*ctx, copy);
      for (const auto& i : want) {
        withMissing += std::holds_alternative<MissingProxiesIssue>(i);
        withLoops += std::holds_alternative<GroupLoopIssue>(i);
      }
      ASSERT_EQ(proxyGroupIssues(copy, *ctx), want)
          << "round " << round << " step " << step << ": " << describe(want);
    }
  }
  // The sweep is worth something only if it meets both.
  EXPECT_GT(withMissing, 500);
  EXPECT_GT(withLoops, 200);
}

// Only the members between the unchanged head and tail are looked up again.
TEST(EditedGroupMembersTest, LooksUpOnlyTheChangedMembers) {
  Names asked;
  const EditedGroupMembers::LookUp lookUp = [&](const std::string& m) {
    asked.push_back(m);
    return EditedGroupMembers::Verdict{static_cast<int>(m.size()), m[0] != 'x'};
  };
  EditedGroupMembers members;
  members.update({"a", "b", "c", "d"}, lookUp);
  EXPECT_EQ(asked, (Names{"a", "b", "c", "d"}));
  asked.clear();
  members.update({"a", "b", "xy", "c", "d"}, lookUp);
  EXPECT_EQ(asked, Names{"xy"});
  EXPECT_EQ(members.numbers(), (std::vector<int>{1, 1, 2, 1, 1}));
  EXPECT_EQ(members.unknown(), Names{"xy"});
  asked.clear();
  members.update({"a", "b", "c", "d"}, lookUp);
  EXPECT_TRUE(asked.empty());
  EXPECT_TRUE(members.unknown().empty());
  members.update({"x", "x"}, lookUp);
  EXPECT_EQ(members.unknown(), (Names{"x", "x"}));
}

}  // namespace
}  // namespace tw
